#pragma once

#include <QString>
#include <QWidget>

class QLineEdit;
class QRegularExpressionValidator;

namespace Ui {
class IpAddrView;
}

// An IPv4 address as four octet fields between dots. Each field takes 0 to
// 255; a complete three-digit octet (100 to 255) passes the focus on, "."
// steps to the next field and Backspace in a field of at most one character
// to the previous one. A "." typed right after the focus passed on by itself
// ends the octet already ended: it stays in the field the focus reached, so
// "192.168.1.100" typed key by key fills the four fields in turn. The
// current address is the dotted text of the four fields, which may be
// incomplete ("10..0.1"); it touches no setting.
class IpAddrView : public QWidget
{
    Q_OBJECT

public:
    explicit IpAddrView(QWidget *parent = nullptr);
    ~IpAddrView() override;

    // The current address, as the fields hold it.
    QString getIP() const { return ipAddress; }

    // Octet field 0 to 3.
    QLineEdit *octetEdit(int index) const;

signals:
    void ipChanged(QString ipstr);

public slots:
    // Takes a complete dotted address (leading zeros allowed) that differs
    // from the current one and fills the fields; ignores anything else.
    void setIP(QString ip);
    // Empties the four fields and puts the focus into the first.
    void clear();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onOctetChanged(int index);
    bool isOctetEdit(QObject *object) const;

    Ui::IpAddrView *ui;
    QString ipAddress;
    // The field the focus passed into by itself after a complete octet
    // typed in the one before, until its next key press or focus loss.
    QLineEdit *passedInto = nullptr;
    QRegularExpressionValidator *validator = nullptr;
};
