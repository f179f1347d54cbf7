#pragma once
#include <memory>

class TGrepForm;
class TOptionsForm;

// The program's title, which the application object carries.
inline constexpr char kGrepTitle[] = "Orv Windows Grep";

// The search program's forms as its start-up makes them: the application title set, the main
// window, then the options dialog, with GrepForm and OptionsForm pointing at them until this
// object goes. The program, its tests, the screenshot tool and the benchmark all start here.
// Needs the application object.
class TGrepForms {
public:
    TGrepForms();
    ~TGrepForms();
    TGrepForms(const TGrepForms&) = delete;
    TGrepForms& operator=(const TGrepForms&) = delete;

    TGrepForm& Main() { return *main_; }
    TOptionsForm& Options() { return *options_; }

private:
    std::unique_ptr<TGrepForm> main_;
    std::unique_ptr<TOptionsForm> options_;
};
