#pragma once
#include <cstdint>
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
    void BecomeIdle();
};

// Starts a program through the shell with its parameters; returns the shell's result (above
// 32 when the program was started). A program that does not start raises orv::Exception with
// its name and the system's reason.
int RunProgram(const std::string& ProgramName, const std::string& Parameters,
               const std::string& WorkingDir, int ShowCmd);

extern TGrepForm* GrepForm;
extern std::string BrowserProgram;
// The engine of the run in progress (see TSearchRun); none between runs and in a run that lists.
extern TGrepEngine* GrepEngine;
