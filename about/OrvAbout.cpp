#include "about/OrvAbout.h"

#include <QApplication>
#include <QPointer>

#include <string>

#include "about/AboutTexts.h"
#include "about/LibraryApp.h"
#include "about/LicEng.h"
#include "about/LicIta.h"
#include "about/pendrel.h"
#include "platform/app/Application.h"

std::int16_t AboutCountry = 0;

namespace {

constexpr int kClosedOtherwise = 2;

// A form of the library lives for one call or one click. It is freed when the holder goes,
// on every path, unless something freed it already (its parent window, for one).
template <class Form>
class TFormHolder {
public:
    TFormHolder() = default;
    explicit TFormHolder(Form* form) : form_(form) {}
    ~TFormHolder() { Free(); }
    TFormHolder(const TFormHolder&) = delete;
    TFormHolder& operator=(const TFormHolder&) = delete;
    void Hold(Form* form) { form_ = form; }
    void Free() { delete form_.data(); }
    Form* operator->() const { return form_.data(); }
    Form& operator*() const { return *form_; }

private:
    QPointer<Form> form_;
};

struct TCallTexts {
    std::string product, version, copyright, comments;
};

// The captions from the caller's texts, and the language that the country code chooses.
void Fill(TOrvAboutBox& box, const TCallTexts& texts, std::int16_t country) {
    const std::string product = texts.product.empty() ? std::string(pendrel::kDefaultProduct) : texts.product;
    box.ProductName->setCaption(pendrel::Caption({}, product));
    box.Copyright->setCaption(pendrel::Caption(pendrel::kCopyrightPrefix, texts.copyright));
    box.Comments->setCaption(pendrel::Caption({}, texts.comments));
    const pendrel::TLanguageTexts& language = pendrel::TextsFor(country);
    box.setWindowTitle(pendrel::Caption(language.captionPrefix, product));
    box.Version->setCaption(pendrel::Caption(language.versionPrefix, texts.version));
    box.LicenseBtn->setText(QString::fromUtf8(language.licenseButton));
    if (box.Comments->Caption().isEmpty()) box.Comments->setCaption(QString::fromUtf8(language.defaultComment));
}

int ShowAboutBox(const TCallTexts& texts, std::int16_t country) {
    AboutCountry = country;
    // The box stands over the caller's active window (so that no window manager opens it
    // behind), and that window is active again afterwards.
    const QPointer<QWidget> previous = QApplication::activeWindow();
    TFormHolder<TOrvAboutBox> box;
    try {
        box.Hold(new TOrvAboutBox(previous));
        pendrel::FailurePoint("create");
        Fill(*box, texts, country);
        pendrel::FailurePoint("fill");
        box->setWindowModality(Qt::ApplicationModal);
        pendrel::FailurePoint("show");
    } catch (const std::exception& error) {
        // The caller's work goes on: the form is freed and the call says "not OK".
        box.Free();
        orv::TApplication::ShowException(error);
        return kClosedOtherwise;
    }
    const int result = box->exec();
    box.Free();
    if (previous && previous->isVisible()) previous->activateWindow();
    // The form knows two results; one freed under its modal loop counts as closed.
    return result == orv::TBitBtn::mrOk ? result : kClosedOtherwise;
}

}  // namespace

TOrvAboutBox::TOrvAboutBox(QWidget* parent) : orv::TModalForm(parent) { setupUi(this); }

void TOrvAboutBox::showEvent(QShowEvent* event) {
    orv::TModalForm::showEvent(event);
    OkBtn->setFocus();  // first in the tab order
}

void TOrvAboutBox::LicenseBtnClick() {
    orv::Guard([&] {
        TFormHolder<TLicenseBoxEng> form(AboutCountry == pendrel::kItaly ? new TLicenseBoxIta(this)
                                                                         : new TLicenseBoxEng(this));
        pendrel::FailurePoint("license");
        form->exec();
    });
}

extern "C" int16_t SHOWORVABOUTBOX(const char* Product, const char* Version, const char* Copyright,
                                   const char* Comments, int16_t Country) {
    // Nothing crosses back into the caller but the result.
    try {
        if (!pendrel::EnsureApplication()) return kClosedOtherwise;
        const TCallTexts texts{pendrel::ArgumentText(Product), pendrel::ArgumentText(Version),
                               pendrel::ArgumentText(Copyright), pendrel::ArgumentText(Comments)};
        return int16_t(ShowAboutBox(texts, Country));
    } catch (const std::exception& error) {
        try {
            orv::TApplication::ShowException(error);
        } catch (...) {
        }
    } catch (...) {
    }
    return kClosedOtherwise;
}
