/*
 * Keeps a list of section texts and paints them as a row of equal header cells. Access by index
 * goes through CheckIndex(), and painting takes each cell's place from SectionRect(), so callers
 * that ask for a rectangle get the one that is drawn.
 */
#include "platform/controls/THeader.h"

#include <QPainter>
#include <QStyleOptionHeader>

#include <string>

#include "platform/core/Exception.h"

namespace orv {
namespace {
constexpr int kTextIndent = 3;
}

THeader::THeader(QWidget* parent) : QFrame(parent) {}

void THeader::setSections(const QStringList& sections) {
    sections_ = sections;
    update();
}

void THeader::CheckIndex(int index) const {
    if (index < 0 || index >= sections_.size())
        throw Exception("Header section index out of range (" + std::to_string(index) + ")");
}

void THeader::SetSectionText(int index, const QString& text) {
    CheckIndex(index);
    sections_[index] = text;
    update();
}

void THeader::StoreSectionText(int index, const QString& text) {
    CheckIndex(index);
    sections_[index] = text;
}

QString THeader::SectionText(int index) const {
    CheckIndex(index);
    return sections_[index];
}

QRect THeader::SectionRect(int index) const {
    CheckIndex(index);
    // Sections share the width equally; the last takes what division leaves over.
    const QRect area = contentsRect();
    // At least 1 here, because CheckIndex() throws for every index when there are no sections; the
    // division relies on it.
    const int count = static_cast<int>(sections_.size());
    const int width = area.width() / count;
    const int left = area.left() + index * width;
    // QRect's right edge is inclusive, hence the - 1. With an area 100 wide from 0 and three
    // sections, the width is 33: the first covers 0..32, the second 33..65 and the last 66..99.
    const int right = index == count - 1 ? area.right() : left + width - 1;
    return QRect(QPoint(left, area.top()), QPoint(right, area.bottom()));
}

QSize THeader::sizeHint() const {
    const int frame = 2 * frameWidth();
    return QSize(100 + frame, fontMetrics().height() + 8 + frame);
}

void THeader::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    for (int i = 0; i < sections_.size(); ++i) {
        QStyleOptionHeader option;
        // initFrom() fills in the whole widget's rectangle and state, so the section's own values
        // must be set after it.
        option.initFrom(this);
        option.rect = SectionRect(i);
        option.state |= QStyle::State_Raised | QStyle::State_Horizontal;
        option.position = sections_.size() == 1 ? QStyleOptionHeader::OnlyOneSection
                          : i == 0              ? QStyleOptionHeader::Beginning
                          : i == sections_.size() - 1 ? QStyleOptionHeader::End
                                                      : QStyleOptionHeader::Middle;
        // The style draws only the empty cell; the text follows by hand, on top of it, so this
        // order matters.
        style()->drawControl(QStyle::CE_HeaderSection, &option, &painter, this);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(option.rect.adjusted(kTextIndent, 0, 0, 0),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, sections_[i]);
    }
}

}  // namespace orv
