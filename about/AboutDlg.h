#pragma once
#include <QString>
#include <QWidget>

#include <cstdint>

// A program's About parameters and the way to show the suite's About box with them. A
// non-visual component: it is a QWidget only so that a main window's .ui file can hold it
// (custom widget "TOrvAboutDlg") with its values; it stays hidden and takes no focus.
class TOrvAboutDlg : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Product READ Product WRITE setProduct)
    Q_PROPERTY(QString Version READ Version WRITE setVersion)
    Q_PROPERTY(QString Copyright READ Copyright WRITE setCopyright)
    Q_PROPERTY(QString Comments READ Comments WRITE setComments)
    Q_PROPERTY(int Country READ Country WRITE setCountry)
public:
    explicit TOrvAboutDlg(QWidget* parent = nullptr);

    // Texts are short strings: a longer value keeps its first 255 bytes (UTF-8).
    QString Product() const { return FProduct; }
    void setProduct(const QString& value);
    QString Version() const { return FVersion; }
    void setVersion(const QString& value);
    QString Copyright() const { return FCopyright; }
    void setCopyright(const QString& value);
    QString Comments() const { return FComments; }
    void setComments(const QString& value);
    // 16-bit: a value outside -32768..32767 keeps the nearest end.
    int Country() const { return FCountry; }
    void setCountry(int value);

    // Shows the About box; true when the user closed it with OK. An empty Product takes the
    // application title first, and keeps it.
    bool Execute();

private:
    QString FProduct, FVersion, FCopyright, FComments;
    std::int16_t FCountry = 0;
};
