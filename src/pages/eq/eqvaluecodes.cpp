/*
 * Converts the stored integer codes of the equalizer into dB and Q for drawing and into text for
 * the pages, and turns dB back into gain codes. The functions keep no state, so they can be called
 * in any order. Drawing and text apply their limits separately, which shows when a code is
 * negative.
 */
#include "pages/eq/eqvaluecodes.h"

#include "widgets/valuelimits.h"

namespace EqValueCodes {

float gainDb(Block block, int code)
{
    // A negative code wraps to a large number here: -1 becomes 65535 and is drawn at +20, not at
    // the bottom.
    const int c = int(quint16(code));
    if (c > 600)
        return 20.0f;
    if (c < 200) {
        if (block == Block::Graphic)
            return -30.0f;
        if (block == Block::Dynamic)
            return -20.0f;
    }
    // A parametric code of 0 gets this far and gives -40 dB.
    return float(c - zeroGain) / 10.0f;
}

int gainCode(float db)
{
    // For example, -3.5 dB gives 400 - 35 = 365.
    return truncated<qint16>(float(zeroGain) + db * 10.0f);
}

int cutGainCode(float db)
{
    // The sign is turned round: a point at -12.5 dB is stored as 525, the size of the cut.
    return truncated<qint16>(float(zeroGain) - db * 10.0f);
}

bool isCutMode(int mode)
{
    return mode == 1 || mode == 2;
}

bool isBoostMode(int mode)
{
    return mode == 3 || mode == 4;
}

float dynamicPointGain(int mode, int code)
{
    const float effect = gainDb(Block::Dynamic, code);
    // Code 525 is an effect of 12.5 dB, so a cut mode draws it at -12.5 and a boost mode at +12.5.
    if (isCutMode(mode))
        return int(quint16(code)) > 600 ? -20.0f : -effect;
    return effect;
}

bool isAllPass(int type)
{
    return type == typeAllPass1 || type == typeAllPass2;
}

float qValue(int qIndex)
{
    return float(qIndex) / 10.0f;
}

QString signedDbText(float db)
{
    const QString number = QString::number(double(db), 'g', 6);
    // A negative number brings its own minus sign.
    return (db >= 0.0f ? QStringLiteral("+") : QString()) + number + QStringLiteral("dB");
}

QString peqGainText(int code)
{
    // Tested as a signed number, unlike in gainDb, so -1 reads as the lowest gain here.
    if (code > 600)
        return QStringLiteral("+20dB");
    if (code < 0)
        return QStringLiteral("-40dB");
    return signedDbText(float(code - zeroGain) / 10.0f);
}

QString geqGainText(int code)
{
    if (code > 600)
        return QStringLiteral("+20dB");
    if (code < 200)
        return QStringLiteral("-30dB");
    return signedDbText(float(code - zeroGain) / 10.0f);
}

QString maxEffectText(int code)
{
    float effect = float(code - zeroGain) / 10.0f;
    if (code > 600)
        effect = 20.0f;
    else if (code < zeroGain)
        effect = 0.0f;
    return QStringLiteral("+") + QString::number(double(effect), 'g', 6) + QStringLiteral("dB");
}

QString qText(int qIndex)
{
    return QString::number(double(qIndex) / 10.0, 'f', 1);
}

QString frequencyText(int hertz)
{
    return QString::number(hertz);
}

QString hertzText(int hertz)
{
    return QString::number(hertz) + QStringLiteral("Hz");
}

QString thresholdText(int value)
{
    return QString::number(value - 135) + QStringLiteral(" dB");
}

QString ratioText(int value)
{
    return QString::number(value) + QStringLiteral(":1");
}

QString attackText(int value)
{
    return QString::number(value * 2) + QStringLiteral(" ms");
}

QString releaseText(int value)
{
    return QString::number(value * 8) + QStringLiteral(" ms");
}

} // namespace EqValueCodes
