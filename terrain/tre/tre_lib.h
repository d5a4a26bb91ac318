// Tre: a software 3D rasterizer into a 16-bit RGB565 frame with a 32-bit
// depth buffer, in integer arithmetic. Every buffer is allocated once by
// Tre_LibInit at fixed capacities; nothing is allocated while drawing. One
// global state, used by one thread at a time. Functions that do something
// return 1, those that do nothing 0.
//
// World and camera coordinates are signed 32-bit integers; the camera looks
// along its -z axis with y up. Screen x runs from 0 (left) to width - 1, y
// from 0 (top) to height - 1; pixel (x, y) is word x + y x width. Depth
// values are about three times the camera depth, smaller is nearer,
// 0xFFFFFFFF nothing drawn.
#pragma once

#include "terrain/tre/tre_math.h"
#include "terrain/tre/tre_types.h"

#include <cstdint>

// Library-wide buffers.
extern uint32_t* gZBuffer;
extern TreVertex* gVertexBuffer;
extern int32_t* gShadeBuffer;
extern TreQuadIdx* gQuadIdxBuffer;
extern TreVertex* gUserVertBuffer;
extern TreVertex* gUserNormBuffer;
extern TreTexCoord* gUserTextCoordBuffer;
extern int32_t* gUserIdxBuffer;
extern int gVertexCount;
extern int gQuadIdxCount;
extern int gUserVertCount;
extern int gUserNormCount;
extern int gUserTextCoordCount;
extern int gUserIdxCount;
extern int gTreMaxTriangles;
extern int gTreMaxVertices;
extern int gTreMaxIndices;
extern int gTreMaxFBufferWidth;
extern int gTreMaxFBufferHeight;

extern TreFrameRecord gFrameBuffer;
extern TreStateRecord gTreLibState;
extern TreCameraRecord gTreCamera;

// Largest texture side.
constexpr int TRE_MAX_TEXTURE_SIZE = 4096;
// Depths Tre_ScreenToWorld accepts: 0 .. TRE_MAX_SCREEN_DEPTH - 1.
constexpr int TRE_MAX_SCREEN_DEPTH = 0x400000;
// Tre_ClearBuffer: colour, depth, both.
constexpr uint16_t TRE_CLEAR_COLOR = 1;
constexpr uint16_t TRE_CLEAR_DEPTH = 2;
// Tre_ScreenToWorld: camera space, world space.
constexpr int TRE_SPACE_CAMERA = 1;
constexpr int TRE_SPACE_WORLD = 2;

// Lifecycle.
int Tre_LibInit(uint16_t ownsPixels, int width, int height, int maxTriangles, int maxVertices, int maxIndices);
void Tre_LibShutDown();
int Tre_FrameBufferInit(uint16_t ownsPixels, int width, int height);
void Tre_FrameBufferRelease();
void Tre_BindFrameBuffer(uint16_t* pixels);
uint16_t* Tre_GetFrameBufferPtr();
int Tre_SetFrameBufferDim(int width, int height);
void Tre_ClearBuffer(uint16_t what);

// State.
void Tre_LibStateInit();
void Tre_SetRenderMode(uint16_t mode);
void Tre_SetColor(uint16_t rgb565);
uint16_t Tre_GetColor();
void Tre_SetBkgColor(uint16_t rgb565);
uint16_t Tre_GetBkgColor();
uint16_t Tre_RgbToColor(uint8_t r, uint8_t g, uint8_t b);
void Tre_EnableShading();
void Tre_DisableShading();
int Tre_GetShadingStatus();
void Tre_EnableTexture();
void Tre_DisableTexture();
int Tre_GetTextureStatus();
void Tre_SetAmbientLight(float a);
float Tre_GetAmbientLight();
void Tre_SetLightDirection(const TreVertex* direction);
void Tre_GetLightDirection(TreVertex* out);
void Tre_SetTexture(TreTexture* texture);
TreTexture* Tre_GetTexture();
void Tre_SetFlipTextureCoordY(int flip);
// A texture over the caller's arrays, which must come from std::malloc:
// Tre_DestroyTexture frees them.
TreTexture* Tre_CreateTexture(int16_t width, int16_t height, uint16_t* pixels, uint8_t* mask);
void Tre_DestroyTexture(TreTexture* texture, int freeMask);

// Camera.
void Tre_InitCamera();
void Tre_SetFOV(float degrees);
float Tre_GetFOV();
void Tre_ComputeScreeDist();
void Tre_SetCameraNearPlane(int n);
int Tre_GetCameraNearPlane();
void Tre_SetCameraPosition(const TreVertex* position);
void Tre_GetCameraPosition(TreVertex* out);
void Tre_SetCameraRotation(int pitch, int heading);
void Tre_GetCameraRotation(int* pitch, int* heading);
void Tre_GetCameraRotMatrix(int out[9]);
void Tre_CameraPointAt(const TreVertex* target);
void Tre_GetViewDirection(TreVertex* out);

// Transform and projection.
void Tre_WorldToCamera(const TreVertex* in, TreVertex* out);
void Tre_WorldToCameraArray(const TreVertex* in, int count);
void Tre_ProjectOnScreen();
int Tre_GetScreenCoord(const TreVertex* world, int out[2]);
int Tre_GetScreenCoordi(const int world[3], int out[2]);
int Tre_GetZValue(int x, int y);
int Tre_ScreenToWorld(int x, int y, int depth, int space, TreVertex* out);

// Meshes: three indices a triangle; texCoords and normals may be null.
int Tre_DrawTriangles(const TreVertex* vertices, int vertexCount, const TreTexCoord* texCoords,
                      const TreVertex* normals, const int* indices, int indexCount);
void Tre_CalcVertexShading(const TreVertex* normals, int count);
void Tre_CalcFlatShading(int count);

// 3D lines between two world points: solid, two pixels wide, highlight.
int Tre_Draw3DLine_Solid(const TreVertex ends[2]);
int Tre_Draw3DLine2_Solid(const TreVertex ends[2]);
int Tre_Draw3DLine(const TreVertex ends[2]);

// Billboards of the current texture at a world anchor.
int Tre_DrawBillBoardWithTrasp(int x, int y, int z, uint16_t key, int dx, int dy);
int Tre_DrawBillBoardScaledWithTrasp(int x, int y, int z, uint16_t key, float scale, int dx, int dy);
int Tre_DrawBillBoard(int x, int y, int z, float scale, int dx, int dy);
