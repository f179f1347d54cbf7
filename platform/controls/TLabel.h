#pragma once
#include <QLabel>
#include <QString>

namespace orv {

// A caption that marks a letter: "&" underlines the letter after it and "&&" shows one "&".
// The label has no buddy and takes no focus, so its Alt+letter does nothing (a menu's
// "&File" keeps Alt+F). With AutoSize (the default) the label takes the size of its text; a
// word-wrapped one (wordWrap, set before the caption) keeps its width and takes the height.
// ShowsData marks a label whose text is data that the program writes (a caller's text, a
// path), not a caption of the form: fitting the form to the desktop's font leaves it alone
// (FitTexts), so with AutoSize off a long text is clipped there.
class TLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE setAutoSize)
    Q_PROPERTY(bool ShowsData READ ShowsData WRITE setShowsData)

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

    bool ShowsData() const { return showsData_; }
    void setShowsData(bool showsData) { showsData_ = showsData; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void Fit();

    QString caption_;
    bool autoSize_ = true;
    bool showsData_ = false;
};

// The rich text that shows `caption` with its marked letter underlined.
QString CaptionHtml(const QString& caption);

}  // namespace orv
