#pragma once

/** Whether an OpenGL context can be created on this display. Views attach their context only
    then and otherwise paint in software. The environment variable ZARQ_NO_OPENGL=1 forces
    software painting. Message thread; the answer is computed once per process. */
class MyOpenGLSupport
{
public:
    static bool canCreateContext();
};
