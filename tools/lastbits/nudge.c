/* Preloaded under a native tool (LD_PRELOAD), this moves about half of the
   C library's arc tangents, arc sines, sines and cosines by one unit of the
   last place, up or down, chosen by a hash of the argument's bits and of the
   salt in NUDGE_SALT. A flight whose outcome changes under it passed or failed
   by the last bits of its arithmetic: another C runtime, another compiler or
   a cheaper sine would flip it. The same argument always moves the same way,
   so a flight flown twice under one salt is flown alike. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <math.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

static double (*realAtan2)(double, double);
static double (*realAsin)(double);
static double (*realSin)(double);
static double (*realCos)(double);
static void (*realSincos)(double, double *, double *);
static uint64_t salt;

static void FindReal(void)
{
    if (realSincos != NULL) {
        return;
    }
    realAtan2 = (double (*)(double, double))dlsym(RTLD_NEXT, "atan2");
    realAsin = (double (*)(double))dlsym(RTLD_NEXT, "asin");
    realSin = (double (*)(double))dlsym(RTLD_NEXT, "sin");
    realCos = (double (*)(double))dlsym(RTLD_NEXT, "cos");
    const char *text = getenv("NUDGE_SALT");
    salt = text != NULL ? (uint64_t)strtoull(text, NULL, 10) : 1u;
    realSincos = (void (*)(double, double *, double *))dlsym(RTLD_NEXT, "sincos");
}

/* One in four results up, one in four down, the rest as the library has them. */
static double Nudge(double result, double a, double b)
{
    uint64_t x, y;
    memcpy(&x, &a, sizeof x);
    memcpy(&y, &b, sizeof y);
    uint64_t h = (x ^ (y * 0x9E3779B97F4A7C15ull)) * 0xff51afd7ed558ccdull + salt;
    h ^= h >> 29;
    h *= 0xc4ceb9fe1a85ec53ull;
    h ^= h >> 32;
    switch (h & 3u) {
    case 0: return nextafter(result, INFINITY);
    case 1: return nextafter(result, -INFINITY);
    default: return result;
    }
}

double atan2(double y, double x)
{
    FindReal();
    return Nudge(realAtan2(y, x), y, x);
}

double asin(double x)
{
    FindReal();
    return Nudge(realAsin(x), x, 1.0);
}

/* The sine of a zero stays that zero: the attitudes take it as exact. */
double sin(double x)
{
    FindReal();
    return x == 0.0 ? x : Nudge(realSin(x), x, 2.0);
}

double cos(double x)
{
    FindReal();
    return Nudge(realCos(x), x, 3.0);
}

void sincos(double x, double *s, double *c)
{
    FindReal();
    realSincos(x, s, c);
    if (x != 0.0) {
        *s = Nudge(*s, x, 2.0);
    }
    *c = Nudge(*c, x, 3.0);
}
