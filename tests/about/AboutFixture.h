#pragma once
#include <QLabel>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>

namespace orv::test {

// The captions an About box shows, read from its controls by their names.
struct TAboutCaptions {
    QString title, product, version, copyright, comments, license;
};
TAboutCaptions CaptionsOf(QWidget* box);

// The caption of a label of `form` ("&" marks included).
QString LabelCaption(QWidget* form, const char* name);

// Calls the export with `answer` queued for the About box it opens; returns its result.
std::int16_t ShowAboutBox(const char* product, const char* version, const char* copyright,
                          const char* comments, std::int16_t country,
                          std::function<void(QWidget* box)> answer);

// Clicks the About box's licence button with `answer` queued for the licence form.
void OpenLicense(QWidget* box, std::function<void(QWidget* license)> answer);

// How many widgets of the library's forms exist now (shown or not).
int LibraryWidgets();

}  // namespace orv::test
