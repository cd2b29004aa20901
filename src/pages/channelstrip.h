#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QAbstractButton;
class QButtonGroup;
class QLabel;
class QLineEdit;
class StripLinkButtons;

// What every gain and delay strip has besides its own controls: the label
// with the channel's name, a caption that follows the language, the link
// buttons (StripLinkButtons), and value fields that commit once per edit and
// stay wide enough for their longest text in the current font. The strip
// classes build their forms and hand these parts over.
class ChannelStrip : public QWidget
{
    Q_OBJECT

public:
    void setTitle(const QString &text);
    void setLinkStyle(int id, const QString &styleSheet);
    void setLinkState(int id, bool state);
    void setLinkEnabled(int id, bool enabled);
    void applyChannelCount();
    void retranslate();

protected:
    // A value field and the longest text it shows; the form's minimum width stays.
    struct FittedField
    {
        QLineEdit *field;
        QString widest;
        int formMinimum;
    };

    explicit ChannelStrip(QWidget *parent);
    ~ChannelStrip() override;

    void changeEvent(QEvent *event) override;

    // `caption` shows `captionText` as translated in the context "QLabel".
    void setLabels(QLabel *title, QLabel *caption, const char *captionText);
    // Link button id (0..n-1) names channel firstChannel + id; the strip
    // binds the returned group's clicks.
    QButtonGroup *initButtonGroup(const QList<QAbstractButton *> &buttons, int firstChannel);
    // Flips the flag of link button id and returns its new value.
    bool toggleLink(int id);
    // The strip's value fields: fitted now and again after every font
    // change, with the keys of value fields (watchValueFields).
    void fitFields(const QList<FittedField> &fields);
    // Hands an edited field's text to `commit` once per edit (finishFieldEdit).
    void finishEdit(QLineEdit *field, const std::function<void(const QString &)> &commit);

private:
    void refitFields();

    QLabel *m_title = nullptr;
    QLabel *m_caption = nullptr;
    const char *m_captionText = nullptr;
    std::unique_ptr<StripLinkButtons> m_links;
    QList<FittedField> m_fields;
    bool m_committing = false;
};
