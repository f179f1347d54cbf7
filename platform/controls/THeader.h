#pragma once
#include <QFrame>
#include <QString>
#include <QStringList>

namespace orv {

// A status line of sections side by side; the last one spans the rest of the width. Each
// text is drawn 3 pixels from its section's left edge, centred in height. It starts with
// one empty section.
class THeader : public QFrame {
    Q_OBJECT
    Q_PROPERTY(QStringList Sections READ Sections WRITE setSections)

public:
    explicit THeader(QWidget* parent = nullptr);

    QStringList Sections() const { return sections_; }
    void setSections(const QStringList& sections);

    // Throw orv::Exception for an index that names no section. Setting schedules a repaint;
    // a caller that must show the text at once calls repaint().
    void SetSectionText(int index, const QString& text);
    // Changes the text without asking for a repaint: for a caller that paints the header
    // itself (repaint()) when it wants the text on screen.
    void StoreSectionText(int index, const QString& text);
    QString SectionText(int index) const;

    // The place of section `index` in the header.
    QRect SectionRect(int index) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void CheckIndex(int index) const;

    QStringList sections_{QString()};
};

}  // namespace orv
