#pragma once
#include <QElapsedTimer>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/dirsearch/DirWalk.h"
#include "platform/app/Form.h"
#include "ui_GrepWin.h"

class TGrepEngine;

// The search program's main window. Its controls come from GrepWin.ui under their field
// names; the handlers below are bound to their events there.
class TGrepForm : public orv::TForm, public Ui::TGrepForm {
    Q_OBJECT
public:
    explicit TGrepForm(QWidget* parent = nullptr);
    ~TGrepForm() override;

    void DoSearch();
    bool FileFound(const std::string& Path, const orv::TSearchRec& Rec);
    bool DirectoryFound(const std::string& Path, const orv::TSearchRec& Rec);

public slots:
    void FormResize();
    void FormActivate();
    void FilterComboBox1Change();
    void ExpressionEdit1Change();
    void CloseBtnClick();
    void SearchBtnClick();
    void StopBtnClick();
    void OptionsBtnClick();
    void Outline1Click();
    void Outline1DblClick();
    void ViewFileItemClick();
    void AboutBtnClick();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The status line shows the file being read within one frame: painted at once when a
    // frame has passed since it was last painted, and otherwise from inside a scan that
    // lasts longer than that. Painting it for every small file would cost more than the
    // search itself.
    void ShowProgress(const QString& text);
    void PaintProgressIfDue();

    std::int32_t FFoundCount = 0;
    bool searching_ = false;
    bool progressPending_ = false;
    QElapsedTimer progressPainted_;
};

// Starts a program through the shell with its parameters; returns the shell's result
// (above 32 when the program was started).
int RunProgram(const std::string& ProgramName, const std::string& Parameters,
               const std::string& WorkingDir, int ShowCmd);

extern TGrepForm* GrepForm;
extern std::string BrowserProgram;
extern std::unique_ptr<TGrepEngine> GrepEngine;
