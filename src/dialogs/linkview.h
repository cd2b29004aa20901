#pragma once

#include "core/messagectl.h"
#include "dialogs/linkselection.h"

#include <QWidget>

class FrameHelper;
class QAbstractButton;
class QButtonGroup;
class QEvent;
class QMouseEvent;

namespace Ui {
class LinkView;
}

// The "Link Selection" dialog: two triangular grids of buttons in which the
// user puts inputs and outputs into link groups. Every accepted click
// rewrites the clicked direction's link-group lists and record bytes and
// reports "UI_LINK" (command 79), on which the controller writes the whole
// link table. A frameless, modal window that closing only hides.
class LinkView : public QWidget
{
    Q_OBJECT

public:
    // The 156-character look of a selected button.
    static const QString selectedStyle;

    explicit LinkView(QWidget *parent = nullptr);
    ~LinkView() override;

    // Shows the model's channels and the groups the state model holds; sends
    // nothing. Changes nothing while no model is known.
    void refresh();

    // The selection tables are program-wide, as the dialog exists once;
    // tests start from empty ones.
    static void clearSelectionForTests();

    // The dialog's group byte of a flat channel 0 to 11 (0 outside).
    quint8 groupByte(int channel) const;

signals:
    void sigDataChange(QString key, MessageCtl msg);

private slots:
    void onInToolButtonClicked(int num);
    void onOutToolButtonClicked(int num);
    void on_toolButton_close_clicked();
    void on_pushButton_cancel_clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool nativeEvent(const QByteArray &eventType, void *message, long *result) override;
    void changeEvent(QEvent *event) override;

private:
    void initButtonGroups();
    void applyModel(int outputCount);
    void handleClick(QButtonGroup *group, LinkSelection &selection, int num);
    void showSelection(QButtonGroup *group, const LinkSelection &selection);
    void setInButtonStyle(int id, const QString &style);
    void setOutButtonStyle(int id, const QString &style);
    void clearInButtonStyles();
    void clearOutButtonStyles();
    // Appends the button's channel to the member list of the button's column
    // unless it is there already.
    void addInLinkMember(int id);
    void addOutLinkMember(int id);
    // Sort the member lists and set the direction's group bytes from them.
    void normalizeInLinks();
    void normalizeOutLinks();
    void logGroups(const LinkGrid::Direction &dir) const;
    void sendLink(quint16 command, TypeNumCH channel, qint32 value);
    void retranslate();

    Ui::LinkView *ui;
    FrameHelper *frame;
    QButtonGroup *inGroup = nullptr;
    QButtonGroup *outGroup = nullptr;
    // Member positions per head, rebuilt by every accepted click.
    QVector<QList<int>> inMembers;
    QVector<QList<int>> outMembers;
    LinkGroupBytes groupBytes{};
};
