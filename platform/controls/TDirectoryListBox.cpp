#include "platform/controls/TDirectoryListBox.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyledItemDelegate>

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/app/Application.h"
#include "platform/controls/TFileListBox.h"
#include "platform/controls/TLabel.h"
#include "platform/controls/Pictures.h"
#include "platform/core/Bytes.h"
#include "platform/core/CurrentDirectory.h"
#include "platform/drives/Path.h"
#include "platform/drives/Subdirectories.h"

namespace orv {
namespace {

constexpr int kPathRole = Qt::UserRole;
constexpr int kLevelRole = Qt::UserRole + 1;
constexpr int kIndent = 8;

// Indents each entry by its depth and gives every row the list's item height.
class TDirectoryDelegate : public QStyledItemDelegate {
public:
    explicit TDirectoryDelegate(TDirectoryListBox* list) : QStyledItemDelegate(list), list_(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem indented(option);
        indented.rect.setLeft(option.rect.left() + kIndent * index.data(kLevelRole).toInt());
        QStyledItemDelegate::paint(painter, indented, index);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.rwidth() += kIndent * index.data(kLevelRole).toInt();
        size.setHeight(list_->ItemHeight());
        return size;
    }

private:
    TDirectoryListBox* list_;
};

}  // namespace

TDirectoryListBox::TDirectoryListBox(QWidget* parent) : QListWidget(parent) {
    setItemDelegate(new TDirectoryDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setIconSize(QSize(16, 16));
    directory_ = CurrentDirectory();
    std::vector<std::string> subdirectories;
    try {
        subdirectories = ListSubdirectories(directory_);
    } catch (const Exception&) {
        // An unreadable start directory still shows its path.
    }
    Fill(subdirectories);
}

void TDirectoryListBox::SetDirectory(const std::string& directory) {
    const std::string target = NormalizePath(directory, directory_);
    // Read first, then enter: either failure leaves everything as it was.
    const std::vector<std::string> subdirectories = ListSubdirectories(target);
    if (chdir(target.c_str()) != 0)
        throw Exception("Cannot change to directory \"" + target + "\": " + std::strerror(errno));
    const bool changed = target != directory_;
    directory_ = target;
    Fill(subdirectories);
    if (fileList_) fileList_->SetDirectory(directory_);
    WriteLabel();
    if (changed) emit Change();
}

std::string TDirectoryListBox::EntryPath(int row) const {
    const QListWidgetItem* entry = item(row);
    if (!entry) return {};
    return entry->data(kPathRole).toByteArray().toStdString();
}

void TDirectoryListBox::setDirLabel(const QString& name) {
    dirLabelName_ = name;
    dirLabel_ = nullptr;
}

void TDirectoryListBox::setFileList(const QString& name) {
    fileListName_ = name;
    fileList_ = nullptr;
}

void TDirectoryListBox::setItemHeight(int height) {
    itemHeight_ = height > 0 ? height : 16;
    doItemsLayout();
}

void TDirectoryListBox::Loaded(QWidget* form) {
    dirLabel_ = dirLabelName_.isEmpty() ? nullptr
                                        : FindLinkedControl<TLabel>(form, dirLabelName_, objectName());
    fileList_ = fileListName_.isEmpty() ? nullptr
                                        : FindLinkedControl<TFileListBox>(form, fileListName_, objectName());
    if (fileList_) fileList_->SetDirectory(directory_);
    WriteLabel();
}

void TDirectoryListBox::Fill(const std::vector<std::string>& subdirectories) {
    clear();
    const auto add = [this](const std::string& path, int level, const QIcon& icon) {
        auto* entry = new QListWidgetItem(icon, Shown(PathName(path)));
        entry->setData(kPathRole, QByteArray::fromStdString(path));
        entry->setData(kLevelRole, level);
        addItem(entry);
    };
    const std::vector<std::string> chain = PathChain(directory_);
    for (std::size_t level = 0; level < chain.size(); ++level)
        add(chain[level], static_cast<int>(level), FolderIcon(true));
    for (const std::string& name : subdirectories)
        add(JoinPath(directory_, name), static_cast<int>(chain.size()), FolderIcon(false));
    setCurrentRow(static_cast<int>(chain.size()) - 1);
}

void TDirectoryListBox::WriteLabel() {
    if (!dirLabel_) return;
    dirLabel_->SetText(QFontMetrics(dirLabel_->font()).elidedText(Shown(directory_), Qt::ElideMiddle, width()));
}

void TDirectoryListBox::OpenEntry(int row) {
    const std::string path = EntryPath(row);
    if (path.empty()) return;
    Guard([&] { SetDirectory(path); });
}

void TDirectoryListBox::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentRow() >= 0) {
        OpenEntry(currentRow());
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}

void TDirectoryListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    const QListWidgetItem* entry = itemAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || !entry) {
        QListWidget::mouseDoubleClickEvent(event);
        return;
    }
    event->accept();
    OpenEntry(row(entry));
}

void TDirectoryListBox::resizeEvent(QResizeEvent* event) {
    QListWidget::resizeEvent(event);
    WriteLabel();
}

}  // namespace orv
