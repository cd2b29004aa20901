#include "dialogs/ipaddrview.h"

#include "dialogs/ipaddressrules.h"
#include "widgets/fieldcommit.h"

#include "ui_ipaddrview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

IpAddrView::IpAddrView(QWidget *parent) : QWidget(parent), ui(new Ui::IpAddrView)
{
    ui->setupUi(this);
    validator = new QRegularExpressionValidator(QRegularExpression(QLatin1String(IpAddressRules::octetPattern)),
                                                this);
    for (int i = 0; i < 4; ++i) {
        QLineEdit *edit = octetEdit(i);
        edit->setValidator(validator);
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textChanged, this, [this, i] { onOctetChanged(i); });
    }
}

IpAddrView::~IpAddrView()
{
    dropUnfinishedEdits(this);
    delete ui;
}

QLineEdit *IpAddrView::octetEdit(int index) const
{
    switch (index) {
    case 0: return ui->lineEdit1;
    case 1: return ui->lineEdit2;
    case 2: return ui->lineEdit3;
    case 3: return ui->lineEdit4;
    }
    return nullptr;
}

bool IpAddrView::isOctetEdit(QObject *object) const
{
    return object == ui->lineEdit1 || object == ui->lineEdit2 || object == ui->lineEdit3
           || object == ui->lineEdit4;
}

void IpAddrView::setIP(QString ip)
{
    if (!IpAddressRules::isDottedAddress(ip) || ip == ipAddress)
        return;
    ipAddress = ip;
    const QStringList parts = ip.split(QLatin1Char('.'));
    for (int i = 0; i < 4; ++i)
        octetEdit(i)->setText(parts.at(i));
}

void IpAddrView::clear()
{
    for (int i = 0; i < 4; ++i)
        octetEdit(i)->clear();
    ui->lineEdit1->setFocus();
}

// Runs for every change of a field's text, typed or set by code.
void IpAddrView::onOctetChanged(int index)
{
    QLineEdit *edit = octetEdit(index);
    if (IpAddressRules::octetCompletes(edit->text())) {
        const bool typed = edit->hasFocus();
        focusNextPrevChild(true);
        QWidget *reached = QApplication::focusWidget();
        if (typed && reached != edit && isOctetEdit(reached))
            passedInto = static_cast<QLineEdit *>(reached);
    }
    ipAddress = IpAddressRules::joinOctets({ui->lineEdit1->text(), ui->lineEdit2->text(),
                                            ui->lineEdit3->text(), ui->lineEdit4->text()});
    emit ipChanged(ipAddress);
}

// Steps between the fields; the key still reaches the field pressed, whose
// validator refuses the "." and where Backspace deletes as usual. The "."
// that follows the focus passing on by itself is the user's end of the
// octet that passed it: it is taken here and moves nothing.
bool IpAddrView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && watched == passedInto)
        passedInto = nullptr;
    if (event->type() == QEvent::KeyPress && isOctetEdit(watched)) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool justPassed = watched == passedInto;
        passedInto = nullptr;
        if (justPassed && key->text() == QLatin1String("."))
            return true;
        if (key->text() == QLatin1String("."))
            focusNextPrevChild(true);
        else if (key->key() == Qt::Key_Backspace && static_cast<QLineEdit *>(watched)->text().size() <= 1)
            focusNextPrevChild(false);
    }
    return QWidget::eventFilter(watched, event);
}
