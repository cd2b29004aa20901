#!/usr/bin/python3
"""Reference tables for the response maths, computed with scipy and numpy.

Writes tests/data/eq_sections.json, tests/data/crossovers.json and
tests/data/fir_designs.json, which the C++ tests compare against, and with
--timing times the same curves that the C++ benchmarks time.

Run with Debian's interpreter (python3-scipy, python3-numpy):
    /usr/bin/python3 tools/reference/make_tables.py [--out DIR] [--timing] [--no-tables]

The designs are written here from textbook definitions, independently of the
C++ code:
  * equalizer sections: the audio-EQ cookbook formulas (R. Bristow-Johnson),
    once in double precision throughout ("ideal") and once with the gain
    factor, the normalised frequency and its sine and cosine rounded to single
    precision ("single"), evaluated with scipy.signal.sosfreqz at fs 96000;
  * Butterworth crossovers: scipy.signal.butter; Linkwitz-Riley: the square of
    a Butterworth filter of half the order, times a first-order Butterworth
    for odd orders;
  * Bessel crossovers: each tabled section (frequency factor, Q) as an analog
    prototype at the pre-warped design frequency, mapped by
    scipy.signal.bilinear;
  * FIR: scipy.signal.firwin(..., scale=False) with the matching scipy window,
    evaluated with scipy.signal.freqz at fs 48000.
"""

import argparse
import json
import math
import os
import sys
import timeit

import numpy as np
from scipy import signal

FS_EQ = 96000.0
FS_FIR = 48000.0

f32 = np.float32


def eq_frequencies(extra=()):
    """Log grid 10 Hz .. 23.5 kHz, single-precision values, plus extra points."""
    grid = np.geomspace(10.0, 23500.0, 64)
    values = sorted(set(float(f32(f)) for f in list(grid) + list(extra)))
    return values


# ---------------------------------------------------------------- equalizer


def cookbook(code, f0, gain, q, single):
    """One section (b, a) of the audio-EQ cookbook family, not normalised."""
    if single:
        f0, gain, q = float(f32(f0)), float(f32(gain)), float(f32(q))  # the arguments are floats
        A = float(f32(10.0 ** (gain / 40.0)))
        w0 = float(f32(2.0 * math.pi * f0 / FS_EQ))
        s = float(f32(math.sin(w0)))
        c = float(f32(math.cos(w0)))
    else:
        A = 10.0 ** (gain / 40.0)
        w0 = 2.0 * math.pi * f0 / FS_EQ
        s = math.sin(w0)
        c = math.cos(w0)
    q = max(q, 0.05)
    alpha = s / (2.0 * q)
    sa = math.sqrt(A)
    if code == 1:   # peaking
        b = [1 + alpha * A, -2 * c, 1 - alpha * A]
        a = [1 + alpha / A, -2 * c, 1 - alpha / A]
    elif code == 2:  # low shelf
        b = [A * ((A + 1) - (A - 1) * c + 2 * sa * alpha), 2 * A * ((A - 1) - (A + 1) * c),
             A * ((A + 1) - (A - 1) * c - 2 * sa * alpha)]
        a = [(A + 1) + (A - 1) * c + 2 * sa * alpha, -2 * ((A - 1) + (A + 1) * c),
             (A + 1) + (A - 1) * c - 2 * sa * alpha]
    elif code == 3:  # high shelf
        b = [A * ((A + 1) + (A - 1) * c + 2 * sa * alpha), -2 * A * ((A - 1) + (A + 1) * c),
             A * ((A + 1) + (A - 1) * c - 2 * sa * alpha)]
        a = [(A + 1) - (A - 1) * c + 2 * sa * alpha, 2 * ((A - 1) - (A + 1) * c),
             (A + 1) - (A - 1) * c - 2 * sa * alpha]
    elif code in (4, 8):  # low-pass; 8 is the Bessel second order, Q = 1/sqrt(3)
        if code == 8:
            alpha = s / (2.0 / math.sqrt(3.0))
            if single:
                alpha = float(f32(alpha))
        b = [(1 - c) / 2, 1 - c, (1 - c) / 2]
        a = [1 + alpha, -2 * c, 1 - alpha]
    elif code in (5, 9):  # high-pass
        if code == 9:
            alpha = s / (2.0 / math.sqrt(3.0))
            if single:
                alpha = float(f32(alpha))
        b = [(1 + c) / 2, -(1 + c), (1 + c) / 2]
        a = [1 + alpha, -2 * c, 1 - alpha]
    elif code in (10, 11):  # first order by the bilinear transform, K = tan(w0/2)
        K = s / (1 + c) if single else math.tan(w0 / 2.0)
        if code == 10:
            b = [1.0, -1.0, 0.0]
        else:
            b = [K, K, 0.0]
        a = [1 + K, K - 1, 0.0]
    elif code == 12:  # first-order all-pass with pole p = exp(-w0)
        p = float(np.exp(f32(-w0))) if single else math.exp(-w0)
        b = [-p, 1.0, 0.0]
        a = [1.0, -p, 0.0]
    elif code in (13, 16):  # second-order all-pass
        b = [1 - alpha, -2 * c, 1 + alpha]
        a = [1 + alpha, -2 * c, 1 - alpha]
    elif code == 14:  # band-pass, 0 dB peak
        b = [alpha, 0.0, -alpha]
        a = [1 + alpha, -2 * c, 1 - alpha]
    elif code == 15:  # notch
        b = [1.0, -2 * c, 1.0]
        a = [1 + alpha, -2 * c, 1 - alpha]
    else:
        raise ValueError(code)
    return b, a


def sos_row(b, a):
    b = np.asarray(b, dtype=float)
    a = np.asarray(a, dtype=float)
    return np.concatenate([b / a[0], a / a[0]])


def response(sos, freqs, fs):
    _, h = signal.sosfreqz(np.atleast_2d(sos), worN=np.asarray(freqs, dtype=float), fs=fs)
    return h


def db_and_phase(h):
    mag = np.abs(h)
    with np.errstate(divide='ignore'):
        db = 20.0 * np.log10(mag)
    return db, np.degrees(np.angle(h))


def eq_cases():
    cases = []
    params = [
        (1, 1000.0, 6.0, 1.0), (1, 100.0, -12.0, 4.0), (1, 8000.0, 15.0, 0.3),
        (1, 20000.0, -20.0, 10.0), (1, 250.0, 3.0, 0.05),
        (2, 100.0, 6.0, 0.7), (2, 1000.0, -10.0, 1.5), (2, 5000.0, 12.0, 0.5),
        (3, 1000.0, 6.0, 0.7), (3, 8000.0, -12.0, 1.0), (3, 300.0, 9.0, 2.0),
        (4, 1000.0, 0.0, 0.707), (4, 12000.0, 0.0, 2.0),
        (5, 1000.0, 0.0, 0.707), (5, 150.0, 0.0, 0.5),
        (8, 2000.0, 0.0, 0.0), (9, 2000.0, 0.0, 0.0),
        (10, 1000.0, 0.0, 0.0), (10, 200.0, 0.0, 0.0),
        (11, 1000.0, 0.0, 0.0), (11, 10000.0, 0.0, 0.0),
        (12, 1000.0, 0.0, 0.0), (12, 10000.0, 0.0, 0.0),
        (13, 1000.0, 0.0, 0.7), (13, 5000.0, 0.0, 3.0),
        (14, 1000.0, 0.0, 2.0), (15, 1000.0, 0.0, 2.0),
        (16, 300.0, 0.0, 1.0),
    ]
    for code, f0, gain, q in params:
        freqs = eq_frequencies([f0])
        case = {"code": code, "freq": f0, "gain": gain, "q": q, "frequencies": freqs}
        for label, single in (("ideal", False), ("single", True)):
            h = response(sos_row(*cookbook(code, f0, gain, q, single)), freqs, FS_EQ)
            db, ph = db_and_phase(h)
            case["db_" + label] = db.tolist()
            case["phase_" + label] = ph.tolist()
        cases.append(case)
    return cases


# ---------------------------------------------------------------- crossovers

BESSEL = {
    12: [(1.2754, 0.5771)],
    18: [(1.4524, 0.691), (1.327, None)],
    24: [(1.5912, 0.8055), (1.4192, 0.5219)],
    30: [(1.7607, 0.9165), (1.5611, 0.5635), (1.5069, None)],
    36: [(1.9071, 1.0234), (1.6913, 0.6112), (1.606, 0.5103)],
    42: [(2.0507, 1.1262), (1.8235, 0.6608), (1.7174, 0.5324), (1.6853, None)],
    48: [(2.1953, 1.2258), (1.9591, 0.7109), (1.8378, 0.5597), (1.7838, 0.506)],
}


def bessel_design_frequency(f, fsf, low_pass):
    if not low_pass:
        return f / fsf
    if f < 20000.0 / fsf:
        return f * fsf
    # f*fsf in [20000, 20000*fsf] mapped linearly onto [20000, 23500]
    return 20000.0 + (f * fsf - 20000.0) * 3500.0 / (20000.0 * fsf - 20000.0)


def bessel_sos(slope, f, low_pass):
    rows = []
    for fsf, q in BESSEL[slope]:
        fd = bessel_design_frequency(f, fsf, low_pass)
        wa = 2.0 * FS_EQ * math.tan(math.pi * fd / FS_EQ)  # pre-warped
        if q is None:
            b, a = ([wa], [1.0, wa]) if low_pass else ([1.0, 0.0], [1.0, wa])
        else:
            a = [1.0, wa / q, wa * wa]
            b = [wa * wa] if low_pass else [1.0, 0.0, 0.0]
        bz, az = signal.bilinear(b, a, fs=FS_EQ)
        bz = np.pad(bz, (0, 3 - len(bz)))
        az = np.pad(az, (0, 3 - len(az)))
        rows.append(sos_row(bz, az))
    return np.array(rows)


def butter_sos(order, f, low_pass):
    return signal.butter(order, f, btype='lowpass' if low_pass else 'highpass',
                         fs=FS_EQ, output='sos')


def linkwitz_riley_sos(order, f, low_pass):
    half = butter_sos(order // 2, f, low_pass) if order >= 2 else np.zeros((0, 6))
    parts = [half, half]
    if order % 2:
        parts.append(butter_sos(1, f, low_pass))
    return np.vstack(parts)


def crossover_cases():
    cases = []
    plan = [(1, s) for s in range(6, 49, 6)] + [(2, s) for s in range(12, 49, 6)] \
        + [(3, s) for s in range(12, 49, 6)]
    for family, slope in plan:
        order = slope // 6
        for low_pass in (True, False):
            freqs_hz = [1000.0, 12000.0] if low_pass else [1000.0, 150.0]
            if family == 2 and low_pass:
                freqs_hz.append(18000.0)  # above every Bessel squeeze threshold
            for f in freqs_hz:
                if family == 1:
                    sos = butter_sos(order, f, low_pass)
                elif family == 2:
                    sos = bessel_sos(slope, f, low_pass)
                else:
                    sos = linkwitz_riley_sos(order, f, low_pass)
                freqs = eq_frequencies([f])
                db, ph = db_and_phase(response(sos, freqs, FS_EQ))
                cases.append({"family": family, "slope": slope, "lowPass": low_pass,
                              "freq": f, "frequencies": freqs, "db": db.tolist(),
                              "phase": ph.tolist()})
    return cases


# ---------------------------------------------------------------- FIR


def kaiser_beta(attenuation):
    return float(signal.kaiser_beta(attenuation))


def fir_window(code, numtaps, attenuation):
    """The scipy window matching a window code, or None for the sine window."""
    N = numtaps - 1
    if code == 0:
        return 'boxcar'
    if code == 1:
        # taper over n = 0..E with E = (N - 1) // 10, reaching 1 at n = E + 1
        E = (N - 1) // 10
        return ('tukey', 2.0 * (E + 1) / N)
    if code == 2:
        return 'bartlett'
    if code == 3:
        return 'hann'
    if code == 4:
        return 'hamming'
    if code == 5:
        return 'blackman'
    if code == 6:
        return ('kaiser', kaiser_beta(attenuation))
    return None


def fir_design(code, ftype, f1, f2, attenuation, N):
    numtaps = N + 1
    if ftype in (0, 1):
        cutoff = [f1]
    else:
        cutoff = [f1, f2]
    pass_zero = {0: 'lowpass', 1: 'highpass', 2: 'bandpass', 3: 'bandstop'}[ftype]
    window = fir_window(code, numtaps, attenuation)
    if window is None:  # sin(pi n / N), not one of scipy's named windows
        h = signal.firwin(numtaps, cutoff, window='boxcar', pass_zero=pass_zero,
                          scale=False, fs=FS_FIR)
        return h * np.sin(np.pi * np.arange(numtaps) / N)
    return signal.firwin(numtaps, cutoff, window=window, pass_zero=pass_zero,
                         scale=False, fs=FS_FIR)


def fir_frequencies():
    return sorted(set(int(f) for f in np.geomspace(1.0, 24000.0, 300)))


def fir_cases():
    plan = []
    for code in range(8):
        atten = 60.0 if code == 6 else 0.0
        plan += [(code, 0, 2000.0, 2000.0, atten, 256), (code, 1, 2000.0, 2000.0, atten, 256),
                 (code, 2, 1000.0, 4000.0, atten, 256), (code, 3, 1000.0, 4000.0, atten, 256)]
    plan += [
        (4, 0, 1000.0, 1000.0, 0.0, 512),
        (3, 0, 3000.0, 3000.0, 0.0, 255),    # odd order: no centre tap
        (4, 2, 2000.0, 6000.0, 0.0, 255),
        (6, 0, 4000.0, 4000.0, 100.0, 256),  # deep Kaiser design
        (6, 0, 4000.0, 4000.0, 30.0, 256),
        (6, 2, 1000.0, 3000.0, 50.0, 512),
        (0, 0, 12000.0, 12000.0, 0.0, 64),
        (5, 1, 300.0, 300.0, 0.0, 1024),
    ]
    freqs = fir_frequencies()
    w = 2.0 * np.pi * np.asarray(freqs, dtype=float) / FS_FIR
    cases = []
    for code, ftype, f1, f2, atten, N in plan:
        h = fir_design(code, ftype, f1, f2, atten, N)
        _, resp = signal.freqz(h, worN=w)
        with np.errstate(divide='ignore'):
            db = 20.0 * np.log10(np.abs(resp))
        cases.append({"window": code, "type": ftype, "f1": f1, "f2": f2, "attenuation": atten,
                      "order": N, "coefficients": h.tolist(), "frequencies": freqs,
                      "db": db.tolist()})
    return cases


# ---------------------------------------------------------------- output


def clean(values):
    """JSON has no infinities: levels below -400 dB are written as -400."""
    if isinstance(values, list):
        return [clean(v) for v in values]
    if isinstance(values, dict):
        return {k: clean(v) for k, v in values.items()}
    if isinstance(values, float):
        if math.isnan(values):
            raise ValueError("NaN in reference data")
        return max(values, -400.0)
    return values


def write(path, payload):
    with open(path, 'w') as f:
        json.dump(clean(payload), f, separators=(',', ':'))
        f.write('\n')
    print("wrote %s (%d bytes)" % (path, os.path.getsize(path)))


# ---------------------------------------------------------------- timing


def best_of(fn, repeat=20):
    return min(timeit.repeat(fn, number=1, repeat=repeat))


def timing():
    # FIR: order 512 on the 4801-point grid (whole hertz), as the plot evaluates it.
    r = f32(24000.0 ** (1.0 / 4800))
    grid = np.array([int(f32(float(r) ** i)) for i in range(4801)], dtype=float)
    h = fir_design(4, 0, 1000.0, 1000.0, 0.0, 512)
    w = 2.0 * np.pi * grid / FS_FIR
    t_fir = best_of(lambda: signal.freqz(h, worN=w))

    # EQ: 15 peaking bands and two four-section Butterworth crossovers on the
    # 601-point grid plus the 15 centres.
    r = f32(23500.0 ** (1.0 / 600))
    centres = np.geomspace(40.0, 16000.0, 15)
    freqs = np.sort(np.concatenate([[float(f32(float(r) ** j)) for j in range(601)], centres]))
    bands = np.array([sos_row(*cookbook(1, f, 3.0, 1.0, False)) for f in centres])
    cuts = np.vstack([butter_sos(8, 40.0, False), butter_sos(8, 16000.0, True)])
    everything = np.vstack([bands, cuts])

    def sum_only():
        signal.sosfreqz(everything, worN=freqs, fs=FS_EQ)

    def with_bands():
        signal.sosfreqz(cuts, worN=freqs, fs=FS_EQ)
        for row in bands:
            signal.sosfreqz(np.atleast_2d(row), worN=freqs, fs=FS_EQ)

    t_sum = best_of(sum_only)
    t_bands = best_of(with_bands)
    print("scipy timing (best of 20):")
    print("  FIR order 512, 4801 points (freqz):             %8.3f ms" % (t_fir * 1e3))
    print("  EQ 15 bands + 2x4 sections, %d points, sum:     %8.3f ms" % (len(freqs), t_sum * 1e3))
    print("  EQ same, sum and 15 band curves:                %8.3f ms" % (t_bands * 1e3))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--out', default=os.path.join(here, '..', '..', 'tests', 'data'))
    parser.add_argument('--timing', action='store_true', help='time the benchmark cases')
    parser.add_argument('--no-tables', action='store_true', help='do not write the tables')
    args = parser.parse_args()
    if not args.no_tables:
        os.makedirs(args.out, exist_ok=True)
        write(os.path.join(args.out, 'eq_sections.json'), {"fs": FS_EQ, "cases": eq_cases()})
        write(os.path.join(args.out, 'crossovers.json'), {"fs": FS_EQ, "cases": crossover_cases()})
        write(os.path.join(args.out, 'fir_designs.json'), {"fs": FS_FIR, "cases": fir_cases()})
    if args.timing:
        timing()
    return 0


if __name__ == '__main__':
    sys.exit(main())
