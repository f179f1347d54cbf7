/*
 * Accepts a text while its UTF-8 form fits the limit, so five "é" count as ten bytes.
 */
#include "platform/controls/TByteLengthValidator.h"

namespace orv {

TByteLengthValidator::TByteLengthValidator(int maxBytes, QObject* parent)
    : QValidator(parent), maxBytes_(maxBytes) {}

QValidator::State TByteLengthValidator::validate(QString& input, int&) const {
    return input.toUtf8().size() <= maxBytes_ ? Acceptable : Invalid;
}

}  // namespace orv
