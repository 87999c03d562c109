#pragma once

/** Whether an OpenGL context can be created on this display and is drawn by the graphics
    hardware. Views attach their context only then and otherwise paint in software: an OpenGL
    that rasterizes in software (a virtual display's) costs far more than JUCE's own painting.
    The environment variable ZARQ_NO_OPENGL=1 forces software painting. Message thread; the
    answer is computed once per process. */
class MyOpenGLSupport
{
public:
    static bool canCreateContext();
};
