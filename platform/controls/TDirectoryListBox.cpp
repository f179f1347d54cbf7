/*
 * Lists a directory as the folders of its path followed by its subdirectories; the first levels_
 * rows are the path. A move goes through SetDirectory, which reads and enters the target, refills
 * the rows, updates the linked file list and label, and then emits Change. Enter and double clicks
 * reach it through OpenEntry, while type-ahead just moves the current entry. The linked controls
 * are looked up by name in Loaded; before that only their names are held.
 */
#include "platform/controls/TDirectoryListBox.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/app/Application.h"
#include "platform/controls/Pictures.h"
#include "platform/controls/TFileListBox.h"
#include "platform/controls/TLabel.h"
#include "platform/core/Ascii.h"
#include "platform/core/Bytes.h"
#include "platform/core/CurrentDirectory.h"
#include "platform/drives/Path.h"
#include "platform/drives/Subdirectories.h"

namespace orv {
namespace {

constexpr int kIndent = 8;
constexpr int kMargin = 2;
constexpr int kPicture = 16;

bool StartsWithIgnoringAsciiCase(std::string_view name, std::string_view prefix) {
    return name.size() >= prefix.size() && SameIgnoringAsciiCase(name.substr(0, prefix.size()), prefix);
}

}  // namespace

TDirectoryListBox::TDirectoryListBox(QWidget* parent)
    : TCustomListBox(parent), openFolder_(FolderIcon(true)), closedFolder_(FolderIcon(false)) {
    setItemHeight(16);
    directory_ = CurrentDirectory();
    std::vector<std::string> subdirectories;
    try {
        subdirectories = ListSubdirectories(directory_);
    } catch (const Exception&) {
        // An unreadable start directory still shows its path.
    }
    // Fills the rows without SetDirectory, since the process is already in this directory and no
    // control is linked yet.
    Fill(subdirectories);
}

void TDirectoryListBox::SetDirectory(const std::string& directory) {
    const std::string target = NormalizePath(directory, directory_);
    // Read first, then enter: either failure leaves everything as it was.
    const std::vector<std::string> subdirectories = ListSubdirectories(target);
    if (chdir(target.c_str()) != 0)
        throw Exception("Cannot change to directory \"" + target + "\": " + std::strerror(errno));
    // Compared before directory_ is overwritten. Moving to the same directory reads its rows
    // afresh but emits nothing.
    const bool changed = target != directory_;
    directory_ = target;
    Fill(subdirectories);
    if (fileList_) fileList_->SetDirectory(directory_);
    WriteLabel();
    // Emitted last, so that a handler finds the directory, the rows and the linked controls
    // already moved.
    if (changed) emit Change();
}

std::string TDirectoryListBox::EntryPath(std::int32_t row) const {
    if (row < 0 || row >= Items().Count()) return {};
    // In /usr/lib the path takes rows 0 to 2, so row 1 is /usr; from row 3 on, a subdirectory's
    // name is joined to the directory.
    if (row < levels_) return PathChain(directory_)[static_cast<std::size_t>(row)];
    return JoinPath(directory_, Items().Text(row));
}

// The path's last folder is at levels_ - 1, so the subdirectories, all at levels_, stand one step
// deeper.
int TDirectoryListBox::EntryLevel(std::int32_t row) const { return row < levels_ ? row : levels_; }

void TDirectoryListBox::setDirLabel(const QString& name) {
    dirLabelName_ = name;
    dirLabel_ = nullptr;
}

void TDirectoryListBox::setFileList(const QString& name) {
    fileListName_ = name;
    fileList_ = nullptr;
}

void TDirectoryListBox::Loaded(QWidget* form) {
    dirLabel_ = dirLabelName_.isEmpty() ? nullptr
                                        : FindLinkedControl<TLabel>(form, dirLabelName_, objectName());
    fileList_ = fileListName_.isEmpty() ? nullptr
                                        : FindLinkedControl<TFileListBox>(form, fileListName_, objectName());
    // Brings the file list to this directory, as moves made before the link existed did not reach
    // it.
    if (fileList_) fileList_->SetDirectory(directory_);
    WriteLabel();
}

void TDirectoryListBox::Fill(const std::vector<std::string>& subdirectories) {
    // The subdirectories go in at once; the few levels of the path then go in before them.
    const std::vector<std::string> chain = PathChain(directory_);
    // Must match the rows inserted below, because EntryPath, EntryLevel and PaintEntry tell path
    // from subdirectories by it alone.
    levels_ = static_cast<std::int32_t>(chain.size());
    Items().Assign(subdirectories);
    for (std::int32_t level = 0; level < levels_; ++level)
        Items().Insert(level, PathName(chain[static_cast<std::size_t>(level)]));
    // Marks the directory itself, the last folder of the path. This follows the insertions because
    // each one can shift the current entry.
    SetItemIndex(levels_ - 1);
}

void TDirectoryListBox::PaintEntry(QPainter& painter, const QRect& row, std::int32_t index) {
    const int left = row.left() + kMargin + kIndent * EntryLevel(index);
    const QRect picture(left, row.top() + (row.height() - kPicture) / 2, kPicture, kPicture);
    (index < levels_ ? openFolder_ : closedFolder_).paint(&painter, picture);
    // QRect::right() is the last pixel inside, hence the + 1. At level 2 the picture covers 18 to
    // 33 and the text starts at 38; in a row 200 wide it ends at 197, which leaves the margin
    // free.
    const QRect text(picture.right() + 1 + kMargin * 2, row.top(), row.right() - picture.right() - kMargin * 3, row.height());
    const QString name = painter.fontMetrics().elidedText(ShownOnOneLine(Items().Text(index)), Qt::ElideRight, text.width());
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, name);
}

void TDirectoryListBox::WriteLabel() {
    if (!dirLabel_) return;
    // Shortening in the middle keeps both ends of the path readable. The list's width sets the
    // limit, so resizeEvent writes the label again.
    dirLabel_->SetText(QFontMetrics(dirLabel_->font()).elidedText(Shown(directory_), Qt::ElideMiddle, width()));
}

void TDirectoryListBox::OpenEntry(std::int32_t row) {
    const std::string path = EntryPath(row);
    if (path.empty()) return;
    // SetDirectory throws when the move fails, and an exception must not leave a Qt event handler.
    Guard([&] { SetDirectory(path); });
}

bool TDirectoryListBox::TypeAhead(const QKeyEvent& event) {
    const QString text = event.text();
    if (text.isEmpty() || !text.at(0).isPrint() || Items().Count() == 0 ||
        (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    if (!typedAt_.isValid() || typedAt_.elapsed() > QApplication::keyboardInputInterval()) typed_.clear();
    if (typed_.isEmpty() && text == QStringLiteral(" ")) return false;  // Space selects, as in any list box
    typedAt_.start();
    typed_ += text;
    // A new prefix, or one key again and again, looks from the next entry on; letters that
    // lengthen a prefix may still match the current one.
    const bool oneKey = typed_.count(text) * text.size() == typed_.size();
    // Pressing "a" twice makes typed_ "aa", which is one key repeated, so the search is for "a"
    // from the next entry. "a" then "b" searches for "ab", starting at the current entry.
    const std::string prefix = Bytes(oneKey ? text : typed_);
    const std::int32_t count = Items().Count();
    const std::int32_t from = std::max<std::int32_t>(ItemIndex(), 0) + (oneKey ? 1 : 0);
    for (std::int32_t step = 0; step < count; ++step) {
        // Wraps past the end: from 8 in 10 entries it tries 8, 9, 0 and so on, each once. For a
        // repeated key the current entry therefore comes last.
        const std::int32_t row = (from + step) % count;
        if (StartsWithIgnoringAsciiCase(Items().Text(row), prefix)) {
            SetItemIndex(row);
            break;
        }
    }
    // A key that matches nothing is still used up and stays in the prefix until the interval runs
    // out.
    return true;
}

void TDirectoryListBox::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && ItemIndex() >= 0) {
        OpenEntry(ItemIndex());
        event->accept();
        return;
    }
    if (TypeAhead(*event)) {
        event->accept();
        return;
    }
    TCustomListBox::keyPressEvent(event);
}

void TDirectoryListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    // Taken before the base class handles the click, which may scroll a partly visible row into
    // view and so put another entry under the pointer.
    const std::int32_t row = ItemAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || row < 0) {
        // Only a double click on an entry moves; elsewhere it does nothing.
        event->accept();
        return;
    }
    TCustomListBox::mouseDoubleClickEvent(event);
    OpenEntry(row);
}

void TDirectoryListBox::resizeEvent(QResizeEvent* event) {
    TCustomListBox::resizeEvent(event);
    WriteLabel();
}

}  // namespace orv
