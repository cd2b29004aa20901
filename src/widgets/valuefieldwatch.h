#pragma once

#include <QHash>
#include <QObject>
#include <QPoint>
#include <QSet>
#include <QString>

class QKeyEvent;
class QLineEdit;
class QWidget;

// The application's watch over its value fields (fieldcommit.h,
// watchValueFields): Escape gives a field's edit back, a press elsewhere in
// its window ends it. It watches every event the application delivers; a
// field it watches is a line edit or a spin box, with the line edit that
// holds its text (the spin box's own one).
class ValueFieldWatch : public QObject
{
public:
    // The one watch, made with the application's first watched field.
    static ValueFieldWatch &instance();

    void watch(QWidget *field);
    void leaveOpen(QWidget *control);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ValueFieldWatch(QObject *parent);

    // Typed, pasted or dropped text changes nothing before the field hears
    // of it: the text it shows then is where its edit begins.
    void noteShown(QWidget *field);
    // Typed text that differs from where the edit began.
    bool editing(QWidget *field) const;
    bool onEscape(QWidget *field);
    void giveBack(QWidget *field);
    void onPress(QWidget *pressed, QPoint globalPos);

    QHash<const QObject *, QString> m_shown;  // keys: the watched fields
    QSet<const QObject *> m_leaveOpen;
};
