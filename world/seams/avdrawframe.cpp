/*
 * Gives the frame drawing its slot and its default behaviour: calls that draw do nothing, and
 * calls that answer report zero. A platform drawing overrides what it supports and inherits the
 * rest from here.
 */
#include "world/seams/avdrawframe.h"

KwInterfaceSlot<AvFrameDrawing> avFrameDrawing;

void AvFrameDrawing::BeginFrame(const KwRgbColor &)
{
}

void AvFrameDrawing::ShowFrame()
{
}

void AvFrameDrawing::SetLight(const KwVec3 &, const KwVec3 &, int)
{
}

void AvFrameDrawing::FogOn(const KwRgbColor &, double)
{
}

void AvFrameDrawing::FogOff()
{
}

void AvFrameDrawing::SetPerspective(double, double, double, int, int)
{
}

void AvFrameDrawing::Set3DMode(const KwVec3 &, const KwAttitude &, int)
{
}

void AvFrameDrawing::Set2DMode()
{
}

void AvFrameDrawing::FlushDrawing()
{
}

void AvFrameDrawing::DrawGroundSky(int, const KwVec3 &, const KwAttitude &, const KwRgbColor &, const KwRgbColor &,
                                   const KwRgbColor &, double)
{
}

void AvFrameDrawing::BeginFieldMap(int, int)
{
}

void AvFrameDrawing::EndFieldMap()
{
}

void AvFrameDrawing::GetDrawingAreaSize(int &width, int &height)
{
    // Both outputs are written, so a caller never reads unset sizes; code that divides by them
    // must expect zero.
    width = height = 0;
}

void AvFrameDrawing::DrawLine2D(int, int, int, int, const KwRgbColor &)
{
}

void AvFrameDrawing::DrawRect2D(int, int, int, int, const KwRgbColor &, int)
{
}

int AvFrameDrawing::DrawString(int, int, const char *, const KwRgbColor &)
{
    return 0;
}
