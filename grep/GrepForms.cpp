/*
 * Builds the two forms and publishes them through globals, which it clears again.
 */
#include "grep/GrepForms.h"

#include "grep/GrepWin.h"
#include "grep/Options.h"
#include "platform/app/Application.h"

TGrepForms::TGrepForms() {
    orv::TApplication::SetTitle(QString::fromUtf8(kGrepTitle));
    main_ = std::make_unique<TGrepForm>();
    GrepForm = main_.get();
    options_ = std::make_unique<TOptionsForm>(main_.get());
    OptionsForm = options_.get();
}

TGrepForms::~TGrepForms() {
    OptionsForm = nullptr;
    // The dialog goes before its parent, which would otherwise delete it as a child first.
    options_.reset();
    GrepForm = nullptr;
    main_.reset();
    BrowserProgram.clear();
}
