/*
 * Carries the About parameters from a form's properties to the library's C function. The text
 * setters cut each value to a short string as it is stored; Execute then copies the four texts
 * into zero-terminated buffers and passes them on with the country code.
 */
#include "about/AboutDlg.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <string>

#include "about/pendrel.h"
#include "platform/app/Application.h"
#include "platform/core/Bytes.h"
#include "platform/core/ShortString.h"

namespace {

QString ShortString(const QString& value) { return orv::Shown(orv::CutUtf8(orv::Bytes(value))); }

// A text with its terminating zero, as the library reads it.
using TBuffer = std::array<char, orv::kShortStringMax + 1>;

void CopyInto(TBuffer& buffer, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    // The limit leaves the last element free for the terminating zero.
    const std::size_t length = std::min<std::size_t>(std::size_t(bytes.size()), orv::kShortStringMax);
    std::memcpy(buffer.data(), bytes.constData(), length);
    buffer[length] = '\0';
}

}  // namespace

TOrvAboutDlg::TOrvAboutDlg(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_DontShowOnScreen);
    // An explicit hide keeps Qt from showing this child along with its parent.
    hide();
}

void TOrvAboutDlg::setProduct(const QString& value) { FProduct = ShortString(value); }
void TOrvAboutDlg::setVersion(const QString& value) { FVersion = ShortString(value); }
void TOrvAboutDlg::setCopyright(const QString& value) { FCopyright = ShortString(value); }
void TOrvAboutDlg::setComments(const QString& value) { FComments = ShortString(value); }

void TOrvAboutDlg::setCountry(int value) {
    // Clamped before the cast: 40000 is stored as 32767, where the cast alone would give -25536.
    FCountry = std::int16_t(std::clamp<int>(value, std::numeric_limits<std::int16_t>::min(),
                                            std::numeric_limits<std::int16_t>::max()));
}

bool TOrvAboutDlg::Execute() {
    if (FProduct.isEmpty()) setProduct(orv::TApplication::Title());
    TBuffer product, version, copyright, comments;
    CopyInto(product, FProduct);
    CopyInto(version, FVersion);
    CopyInto(copyright, FCopyright);
    CopyInto(comments, FComments);
    // The library's other result, 2, also stands for a box that could not be shown, so that gives
    // false too.
    return SHOWORVABOUTBOX(product.data(), version.data(), copyright.data(), comments.data(), FCountry) == 1;
}
