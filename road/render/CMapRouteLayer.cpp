#include "road/render/CMapRouteLayer.h"

CMapRouteLayer::CMapRouteLayer(const MYSTRING& theme, CMapDisplayEngine* engine) : m_strTheme(theme), m_pEngine(engine)
{
}

CMapRouteLayer::~CMapRouteLayer()
{
    m_pDynSegment.reset();
    m_vecShapes.clear();
    m_vecNavShapes.clear();
}
