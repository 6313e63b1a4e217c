#pragma once
// What an OpenGL surface needs of a player to draw its frames. Header only and with no
// meta-object, so the video surface's module draws through it without linking the program.
namespace qb {

class VideoFrames {
public:
    // With a GL context current a surface attaches once, draws a frame on each new frame into
    // its framebuffer, and detaches before that context goes away. One surface at a time.
    using GetProcAddress = void* (*)(void* context, const char* name);
    virtual bool attachOpenGL(GetProcAddress getProcAddress, void* context) = 0;
    virtual void renderFrame(int framebuffer, int width, int height, bool flipY = true) = 0;
    virtual void reportSwap() = 0;
    virtual void detachOpenGL() = 0;

protected:
    ~VideoFrames() = default;
};

}  // namespace qb
