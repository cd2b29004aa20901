#pragma once

// Loads the reference tables written by tools/reference/make_tables.py.

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVector>

#include <cmath>

inline QJsonArray referenceCases(const char *file)
{
    QFile f(QStringLiteral(DSP_TEST_DATA "/") + QLatin1String(file));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object().value(QLatin1String("cases")).toArray();
}

inline QVector<double> doubles(const QJsonValue &v)
{
    QVector<double> out;
    const QJsonArray a = v.toArray();
    out.reserve(a.size());
    for (const QJsonValue &x : a)
        out.append(x.toDouble());
    return out;
}

// Difference of two angles in degrees, wrapped into [0, 180].
inline double angleDifference(double a, double b)
{
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180.0 ? 360.0 - d : d;
}

// Largest level difference where the reference is above floorDb; below it, by
// how much the computed level rises above the floor (0 when it stays below).
struct LevelError
{
    double above = 0.0;
    double belowFloor = 0.0;
    int index = -1;
};

inline LevelError levelError(const QVector<double> &ours, const QVector<double> &ref, double floorDb)
{
    LevelError e;
    for (int i = 0; i < ref.size(); ++i) {
        if (ref[i] > floorDb) {
            const double d = std::isnan(ours[i]) ? INFINITY : std::fabs(ours[i] - ref[i]);
            if (d > e.above) {
                e.above = d;
                e.index = i;
            }
        } else if (!(ours[i] <= floorDb)) {
            e.belowFloor = std::max(e.belowFloor, std::isnan(ours[i]) ? INFINITY : ours[i] - floorDb);
        }
    }
    return e;
}
