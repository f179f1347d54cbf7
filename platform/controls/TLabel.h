#pragma once
#include <QLabel>
#include <QString>

namespace orv {

// A caption that marks a letter: "&" underlines the letter after it and "&&" shows one "&".
// The label has no buddy and takes no focus, so its Alt+letter does nothing (a menu's
// "&File" keeps Alt+F). With AutoSize (the default) the label takes the size of its text; a
// word-wrapped one (wordWrap, set before the caption) keeps its width and takes the height.
// KeepSize marks a label that shows data in a place of fixed size: the form's fitting to the
// desktop's font leaves it alone, and a long text is clipped there (FitTexts).
class TLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE setAutoSize)
    Q_PROPERTY(bool KeepSize READ KeepSize WRITE setKeepSize)

public:
    explicit TLabel(QWidget* parent = nullptr);

    // The caption as set, "&" marks included; after SetText() the plain text.
    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);

    // Shows `text` as it is, with no "&" handling: for texts that are data, such as the
    // path a directory list writes into its label.
    void SetText(const QString& text);

    bool AutoSize() const { return autoSize_; }
    void setAutoSize(bool autoSize);

    bool KeepSize() const { return keepSize_; }
    void setKeepSize(bool keepSize) { keepSize_ = keepSize; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void Fit();

    QString caption_;
    bool autoSize_ = true;
    bool keepSize_ = false;
};

// The rich text that shows `caption` with its marked letter underlined.
QString CaptionHtml(const QString& caption);

}  // namespace orv
