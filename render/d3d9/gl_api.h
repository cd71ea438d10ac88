/*
 * Keeps one list of GL functions and expands it into a table of function pointers, so that the
 * table's members and the code that fills them cannot drift apart. The device's code calls through
 * the shared table, as in gl.glDrawArrays, once load has run with a context current; before that
 * the pointers are null and must not be called. They are fetched for the context current at that
 * moment, so a new context calls for a new load. When load returns false, the functions it found
 * are set and the others are null, so its result decides whether the table can be used.
 */
#pragma once
// The OpenGL 3.3 core entry points the device layer calls, loaded through
// SDL_GL_GetProcAddress once a context is current. Internal to render/d3d9.
#include <GL/glcorearb.h>

namespace d3d9 {

// The list is applied to whatever macro is passed as X, with a pointer type from glcorearb.h and a
// function name. GlApi expands it to declare members, and load expands it to look them up.
// X(PFNGLCLEARPROC, glClear), for example, becomes a member glClear of that type and later a
// request for the string "glClear". A name must therefore be spelled as GL spells it, and its type
// must match, because load casts the address it gets. To call another GL function, add a row here;
// every row is required, so one that the driver lacks makes load fail.
#define D3D9_GL_FUNCTIONS(X)                                                      \
    X(PFNGLGETSTRINGPROC, glGetString)                                            \
    X(PFNGLGETINTEGERVPROC, glGetIntegerv)                                        \
    X(PFNGLGETERRORPROC, glGetError)                                              \
    X(PFNGLENABLEPROC, glEnable)                                                  \
    X(PFNGLDISABLEPROC, glDisable)                                                \
    X(PFNGLVIEWPORTPROC, glViewport)                                              \
    X(PFNGLDEPTHRANGEPROC, glDepthRange)                                          \
    X(PFNGLSCISSORPROC, glScissor)                                                \
    X(PFNGLCLEARCOLORPROC, glClearColor)                                          \
    X(PFNGLCLEARPROC, glClear)                                                    \
    X(PFNGLBLENDFUNCSEPARATEPROC, glBlendFuncSeparate)                            \
    X(PFNGLBLENDEQUATIONSEPARATEPROC, glBlendEquationSeparate)                    \
    X(PFNGLCULLFACEPROC, glCullFace)                                              \
    X(PFNGLFRONTFACEPROC, glFrontFace)                                            \
    X(PFNGLPIXELSTOREIPROC, glPixelStorei)                                        \
    X(PFNGLGENTEXTURESPROC, glGenTextures)                                        \
    X(PFNGLDELETETEXTURESPROC, glDeleteTextures)                                  \
    X(PFNGLBINDTEXTUREPROC, glBindTexture)                                        \
    X(PFNGLACTIVETEXTUREPROC, glActiveTexture)                                    \
    X(PFNGLTEXIMAGE2DPROC, glTexImage2D)                                          \
    X(PFNGLTEXSUBIMAGE2DPROC, glTexSubImage2D)                                    \
    X(PFNGLGETTEXIMAGEPROC, glGetTexImage)                                        \
    X(PFNGLTEXIMAGE3DPROC, glTexImage3D)                                          \
    X(PFNGLTEXSUBIMAGE3DPROC, glTexSubImage3D)                                    \
    X(PFNGLTEXPARAMETERIPROC, glTexParameteri)                                    \
    X(PFNGLGENSAMPLERSPROC, glGenSamplers)                                        \
    X(PFNGLDELETESAMPLERSPROC, glDeleteSamplers)                                  \
    X(PFNGLBINDSAMPLERPROC, glBindSampler)                                        \
    X(PFNGLSAMPLERPARAMETERIPROC, glSamplerParameteri)                            \
    X(PFNGLGENFRAMEBUFFERSPROC, glGenFramebuffers)                                \
    X(PFNGLDELETEFRAMEBUFFERSPROC, glDeleteFramebuffers)                          \
    X(PFNGLBINDFRAMEBUFFERPROC, glBindFramebuffer)                                \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, glFramebufferTexture2D)                      \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, glCheckFramebufferStatus)                  \
    X(PFNGLBLITFRAMEBUFFERPROC, glBlitFramebuffer)                                \
    X(PFNGLREADBUFFERPROC, glReadBuffer)                                          \
    X(PFNGLREADPIXELSPROC, glReadPixels)                                          \
    X(PFNGLGENBUFFERSPROC, glGenBuffers)                                          \
    X(PFNGLDELETEBUFFERSPROC, glDeleteBuffers)                                    \
    X(PFNGLBINDBUFFERPROC, glBindBuffer)                                          \
    X(PFNGLBUFFERDATAPROC, glBufferData)                                          \
    X(PFNGLBUFFERSUBDATAPROC, glBufferSubData)                                    \
    X(PFNGLFENCESYNCPROC, glFenceSync)                                            \
    X(PFNGLCLIENTWAITSYNCPROC, glClientWaitSync)                                  \
    X(PFNGLDELETESYNCPROC, glDeleteSync)                                          \
    X(PFNGLGENVERTEXARRAYSPROC, glGenVertexArrays)                                \
    X(PFNGLDELETEVERTEXARRAYSPROC, glDeleteVertexArrays)                          \
    X(PFNGLBINDVERTEXARRAYPROC, glBindVertexArray)                                \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, glEnableVertexAttribArray)                \
    X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, glDisableVertexAttribArray)              \
    X(PFNGLVERTEXATTRIBPOINTERPROC, glVertexAttribPointer)                        \
    X(PFNGLDRAWARRAYSPROC, glDrawArrays)                                          \
    X(PFNGLCREATESHADERPROC, glCreateShader)                                      \
    X(PFNGLSHADERSOURCEPROC, glShaderSource)                                      \
    X(PFNGLCOMPILESHADERPROC, glCompileShader)                                    \
    X(PFNGLGETSHADERIVPROC, glGetShaderiv)                                        \
    X(PFNGLGETSHADERINFOLOGPROC, glGetShaderInfoLog)                              \
    X(PFNGLDELETESHADERPROC, glDeleteShader)                                      \
    X(PFNGLCREATEPROGRAMPROC, glCreateProgram)                                    \
    X(PFNGLATTACHSHADERPROC, glAttachShader)                                      \
    X(PFNGLBINDATTRIBLOCATIONPROC, glBindAttribLocation)                          \
    X(PFNGLBINDFRAGDATALOCATIONPROC, glBindFragDataLocation)                      \
    X(PFNGLLINKPROGRAMPROC, glLinkProgram)                                        \
    X(PFNGLGETPROGRAMIVPROC, glGetProgramiv)                                      \
    X(PFNGLGETPROGRAMINFOLOGPROC, glGetProgramInfoLog)                            \
    X(PFNGLDELETEPROGRAMPROC, glDeleteProgram)                                    \
    X(PFNGLUSEPROGRAMPROC, glUseProgram)                                          \
    X(PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation)                          \
    X(PFNGLGETACTIVEUNIFORMPROC, glGetActiveUniform)                              \
    X(PFNGLUNIFORM1IPROC, glUniform1i)                                            \
    X(PFNGLUNIFORM4FVPROC, glUniform4fv)

// Each member is a plain pointer with the name of its GL function, so gl.glClear(mask) reads like
// an ordinary GL call and goes straight to the driver. The struct owns nothing and needs no
// clean-up; its contents mean something only while the context they were loaded for exists.
struct GlApi {
// Starting from null gives a table that was never loaded a known state, the same one that load
// leaves for a function it did not find.
#define D3D9_GL_MEMBER(type, name) type name = nullptr;
    // The helper macro is undefined straight after this use so that it does not reach the
    // including files, while the list itself stays defined because load needs it.
    D3D9_GL_FUNCTIONS(D3D9_GL_MEMBER)
#undef D3D9_GL_MEMBER

    // Loads every entry point from the current context; false when one is missing.
    bool load();
};

// The entry points of the current context. One device, so one context, exists at a time.
extern GlApi gl;

}  // namespace d3d9
