#pragma once
#include <QValidator>

namespace orv {

// Refuses edits that make a text longer than `maxBytes` bytes of UTF-8. An edit's own
// maxLength counts characters; a text that goes on as a short string is limited in bytes,
// and would otherwise be cut silently (a shorter expression finds other lines).
class TByteLengthValidator : public QValidator {
    Q_OBJECT
public:
    TByteLengthValidator(int maxBytes, QObject* parent);
    State validate(QString& input, int& position) const override;

private:
    int maxBytes_;
};

}  // namespace orv
