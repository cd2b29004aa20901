#pragma once

#include <QHash>
#include <QIconEngine>
#include <QPixmap>
#include <QSize>
#include <QString>

// The icon of one bundle picture, drawn as Qt's own pixmap icon draws it
// (scaled down into the asked size keeping its aspect, never up; disabled
// and selected looks made by the style), with one difference: a size the
// bundle carries ready-scaled is read from that smaller file, and the full
// picture is decoded only for a size it does not carry.
//
// The ready-scaled files (":/img/shown/<w>x<h>/<name>") are made at build
// time by the very scaling Qt applies here, so what is shown is the same to
// the pixel; the start's buttons show a dozen pictures of some 250 pixels
// square at 16 to 20 pixels, and their decoding was a tenth of the start.
class PictureIconEngine : public QIconEngine
{
public:
    PictureIconEngine(const QString &path, const QSize &fullSize);

    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine *clone() const override;
    QString key() const override;

    // The ready-scaled file of the picture at path for a size.
    static QString shownPath(const QString &path, const QSize &size);

private:
    QPixmap normalPixmap(const QSize &actual) const;
    QPixmap made(const QSize &actual, QIcon::Mode mode);

    QString m_path;
    QSize m_fullSize;
    QHash<quint64, QPixmap> m_made;  // by size (width, height) and mode
};
