// The map view's sub-views besides the cursor: the schematic junction
// panel, the no-destination panel, the nearest points of interest, the
// tooltip, the object information and the route summary. Each draws over
// the map screen; the map view creates, initialises and drives them, and
// none is registered with the data model.
#pragma once

#include "road/core/IView.h"

#include <cstdint>

#define K5_MAP_SUBVIEW_INTERFACE                                                 \
    uint32_t Update(enumWHATCHANGED what) override;                             \
    void SetActiveStatus(bool active) override;                                 \
    bool GetActiveStatus() override;                                            \
    void Initialise(CRVXDataModel* model, CNewRVXController* controller) override

// The next manoeuvre: junction picture, distance, next road, arrival time.
class CSchematicView : public IView {
public:
    K5_MAP_SUBVIEW_INTERFACE;
    // Moves the panel by the offset from its place.
    void UpdatePos(int32_t x, int32_t y);
    // Fills the panel from the next advice; switches the view off when
    // nothing is left to guide. The first failing toolkit result.
    uint32_t DrawNextManoeuvre();

    bool m_active = false;
    CRVXDataModel* m_pModel = nullptr;
    CNewRVXController* m_pController = nullptr;
};

// Road, speed, time and direction or altitude while no destination is set.
class CNavNoDestView : public IView {
public:
    K5_MAP_SUBVIEW_INTERFACE;
    void UpdatePos(int32_t x, int32_t y);

    bool m_active = false;
    CRVXDataModel* m_pModel = nullptr;
    CNewRVXController* m_pController = nullptr;
};

// The nearest points of interest, one of them selected.
class CNearPoiView : public IView {
public:
    K5_MAP_SUBVIEW_INTERFACE;
    // The movement keys move the selection.
    uint32_t ProcessKey(int32_t key);
    void UpdatePos(int32_t x, int32_t y);
    // Fills the panel with the selected point.
    uint32_t ShowSelectedPoi();

    bool m_active = false;
    int16_t m_selectedIndex = 0;
    CRVXDataModel* m_pModel = nullptr;
    CNewRVXController* m_pController = nullptr;
};

// The tooltip naming the object under the cursor.
class CToolTipView : public IView {
public:
    ~CToolTipView() override;
    K5_MAP_SUBVIEW_INTERFACE;

    bool m_active = false;
    CRVXDataModel* m_pModel = nullptr;
    CNewRVXController* m_pController = nullptr;
};

// Information on a selected map object.
class CObjectInfoView : public IView {
public:
    ~CObjectInfoView() override;
    K5_MAP_SUBVIEW_INTERFACE;

    bool m_active = false;
    CRVXDataModel* m_pModel = nullptr;
    CNewRVXController* m_pController = nullptr;
};

// The route summary shown after a route calculation.
class CPathView : public IView {
public:
    K5_MAP_SUBVIEW_INTERFACE;
    void UpdatePos(int32_t x, int32_t y);

    bool m_active = false;
    CRVXDataModel* m_pModel = nullptr;
    CNewRVXController* m_pController = nullptr;
};

#undef K5_MAP_SUBVIEW_INTERFACE
