/*
 * Serves one picture at whatever size and mode is asked. A request is first cut down to the size
 * really drawn, then looked up in m_made; on a miss the normal look comes from the shared full
 * picture, a ready-scaled file or a smooth scale, and the style derives the other modes from it.
 * paint() takes the same way through pixmap(), so what is drawn is cached too.
 */
#include "widgets/pictureiconengine.h"

#include "widgets/pictures.h"
#include "widgets/widgetslogging.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

PictureIconEngine::PictureIconEngine(const QString &path, const QSize &fullSize)
    : m_path(path), m_fullSize(fullSize)
{
}

QString PictureIconEngine::shownPath(const QString &path, const QSize &size)
{
    // Only the file name of the path is used, so two pictures of the same name in different
    // folders would share one ready-scaled file.
    return QStringLiteral(":/img/shown/%1x%2/%3").arg(size.width()).arg(size.height()).arg(QFileInfo(path).fileName());
}

QSize PictureIconEngine::actualSize(const QSize &size, QIcon::Mode, QIcon::State)
{
    QSize actual = m_fullSize;
    // A 250x250 picture asked at 20x16 gives 16x16. A very flat one can round to nothing: 250x1
    // asked at 20x20 gives 20x0, which pixmap() answers with a null pixmap.
    if (actual.width() > size.width() || actual.height() > size.height())
        actual.scale(size, Qt::KeepAspectRatio);
    return actual;
}

QPixmap PictureIconEngine::normalPixmap(const QSize &actual) const
{
    if (actual == m_fullSize)
        return Pictures::pixmap(m_path);
    const QString shown = shownPath(m_path, actual);
    if (QFile::exists(shown))
        return QPixmap(shown);
    qCDebug(lcPictures) << "no ready-scaled" << m_path << "at" << actual << "- the full picture is scaled";
    // The aspect is already settled in actual; keeping it again here could round to another size
    // than the one the result is cached under.
    return Pictures::pixmap(m_path).scaled(actual, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QPixmap PictureIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    const QSize actual = actualSize(size, mode, state);
    if (actual.isEmpty())
        return QPixmap();
    // The active look is the normal one, as for a pixmap icon with one picture.
    return made(actual, mode == QIcon::Active ? QIcon::Normal : mode);
}

QPixmap PictureIconEngine::made(const QSize &actual, QIcon::Mode mode)
{
    // Mode takes the low 8 bits, height the 32 above, width the rest, so the parts cannot overlap:
    // 20x16 in mode 1 is 20 << 40 | 16 << 8 | 1.
    const quint64 key = (quint64(actual.width()) << 40) | (quint64(actual.height()) << 8) | quint64(mode);
    auto found = m_made.constFind(key);
    if (found != m_made.constEnd())
        return *found;
    // Goes one level deep at most, as the normal look never calls back. The inner call may insert
    // into m_made, so the iterator found must not be used after it.
    QPixmap pm = mode == QIcon::Normal ? normalPixmap(actual) : made(actual, QIcon::Normal);
    // Only a QApplication has a widget style; without one, or when the style gives nothing, the
    // normal look is cached for this mode as well.
    if (mode != QIcon::Normal && qobject_cast<QApplication *>(QCoreApplication::instance())) {
        // Made from the normal look by the style, as Qt makes it.
        QStyleOption option(0);
        option.palette = QGuiApplication::palette();
        const QPixmap generated = QApplication::style()->generatedIconPixmap(mode, pm, &option);
        if (!generated.isNull())
            pm = generated;
    }
    m_made.insert(key, pm);
    return pm;
}

void PictureIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state)
{
    qreal dpr = 1.0;
    if (QCoreApplication::testAttribute(Qt::AA_UseHighDpiPixmaps)) {
        const QPaintDevice *device = painter->device();
        dpr = device ? device->devicePixelRatioF() : qApp->devicePixelRatio();
    }
    // The picture is asked in device pixels, 32x32 for a 16x16 rect at ratio 2, and then fills
    // rect. The aspect holds because QIcon::paint passes a rect already cut to actualSize().
    painter->drawPixmap(rect, pixmap(rect.size() * dpr, mode, state));
}

QIconEngine *PictureIconEngine::clone() const
{
    return new PictureIconEngine(*this);
}

QString PictureIconEngine::key() const
{
    return QStringLiteral("PictureIconEngine");
}
