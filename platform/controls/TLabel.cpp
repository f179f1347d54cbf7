#include "platform/controls/TLabel.h"

#include <QEvent>

namespace orv {

QString CaptionHtml(const QString& caption) {
    // Rich text would fold runs of blanks into one; "pre-wrap" keeps every blank and still
    // lets a word-wrapped label break its lines there.
    QString html = QStringLiteral("<span style=\"white-space:pre-wrap\">");
    const auto append = [&html](QChar c) { html += QString(c).toHtmlEscaped(); };
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&')) {
            append(caption[i]);
            continue;
        }
        if (++i == caption.size()) break;  // a lone "&" at the end marks nothing
        if (caption[i] == QLatin1Char('&')) {
            append(caption[i]);
            continue;
        }
        html += QStringLiteral("<u>");
        append(caption[i]);
        html += QStringLiteral("</u>");
    }
    return html + QStringLiteral("</span>");
}

TLabel::TLabel(QWidget* parent) : QLabel(parent) {
    setFocusPolicy(Qt::NoFocus);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setWordWrap(false);
}

void TLabel::setCaption(const QString& caption) {
    caption_ = caption;
    setTextFormat(Qt::RichText);
    setText(CaptionHtml(caption));
    Fit();
}

void TLabel::SetText(const QString& text) {
    caption_ = text;
    setTextFormat(Qt::PlainText);
    setText(text);
    Fit();
}

void TLabel::setAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    Fit();
}

void TLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) Fit();
}

void TLabel::Fit() {
    if (!autoSize_) return;
    // A word-wrapped label keeps its width and takes the height of its lines.
    if (wordWrap())
        resize(width(), heightForWidth(width()));
    else
        resize(sizeHint());
}

}  // namespace orv
