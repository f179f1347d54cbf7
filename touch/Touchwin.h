#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/app/Form.h"
#include "touch/FileTimeStamp.h"
#include "ui_Touchwin.h"

// The time-stamp program's main window. Its controls come from Touchwin.ui under their field
// names; the handlers below are bound to their events there.
class TTouchForm : public orv::TForm, public Ui::TTouchForm {
    Q_OBJECT
public:
    explicit TTouchForm(QWidget* parent = nullptr);

    // Whether a stamping run is going on (runs nest: a Touch during a run starts another).
    bool Running() const { return runDepth_ > 0; }

public slots:
    void FormResize();
    void Timer1Timer();
    void SetCurrentTimeBtnClick();
    void CloseBtnClick();
    void AboutBtnClick();
    void FileListBoxDblClick();
    void SelectedListBoxDblClick();
    void AddFileBtnClick();
    void AddAllBtnClick();
    void RemoveFileBtnClick();
    void RemoveAllBtnClick();
    void DirectoryListBoxChange();
    void TouchBtnClick();
    void StopBtnClick();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void StampTargets();
    void TellRefusals();

    int runDepth_ = 0;
    bool closeRequested_ = false;
    // Files whose time the system refused to set, gathered over the outermost run.
    std::vector<std::pair<std::string, int>> refusals_;  // name, errno
};

// Sets the modification time of the file at `FullPath` from `StampText`; raises the
// conversion error when the text is no valid date and time. Tells whether the file was
// stamped, could not be opened, or the system refused the new time.
TStampResult SetFileTimeStamp(const std::string& FullPath, const std::string& StampText);

// The text that tells which files could not be stamped: the count, then up to five of them
// with the system's reason.
QString RefusalText(const std::vector<std::pair<std::string, int>>& refusals);

extern TTouchForm* TouchForm;
