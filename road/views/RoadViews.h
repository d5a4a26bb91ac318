// The views of the view list besides the map view, and the views created
// beside them (automatic log, 3D).
#pragma once

#include "road/core/IView.h"

#include <cstdint>
#include <ctime>
#include <string>

#define K5_ROAD_VIEW_INTERFACE                                                   \
    uint32_t Update(enumWHATCHANGED what) override;                             \
    void SetActiveStatus(bool active) override;                                 \
    bool GetActiveStatus() override;                                            \
    void Initialise(CRVXDataModel* model, CNewRVXController* controller) override; \
    bool m_active = false

// Voice guidance and the next-instruction page.
class CSafeView : public IView {
public:
    // Sets up the voice prompt format.
    CSafeView();
    ~CSafeView() override;
    K5_ROAD_VIEW_INTERFACE;
    // Hands the folder of the voice files (ending in "/") to the prompt
    // player.
    void InitialiseSpeech(const std::string& audioFolder);
    void PlayPrompt(const std::string& prompt);
    // Only key 28 acts.
    uint32_t ProcessKey(int32_t key);
    void SetAlertFlag(uint8_t flag);
};

class CTripSummaryView : public IView {
public:
    ~CTripSummaryView() override;
    K5_ROAD_VIEW_INTERFACE;
};

class CSatelliteView : public IView {
public:
    CSatelliteView();
    ~CSatelliteView() override;
    K5_ROAD_VIEW_INTERFACE;
};

class CRouteInfoView : public IView {
public:
    CRouteInfoView();
    ~CRouteInfoView() override;
    K5_ROAD_VIEW_INTERFACE;
};

class CAutoLogView : public IView {
public:
    CAutoLogView();
    ~CAutoLogView() override;
    K5_ROAD_VIEW_INTERFACE;
};

class CThreeDimView : public IView {
public:
    CThreeDimView();
    ~CThreeDimView() override;
    K5_ROAD_VIEW_INTERFACE;
};

class CCompassView : public IView {
public:
    CCompassView();
    ~CCompassView() override;
    K5_ROAD_VIEW_INTERFACE;
};

class CBarometerView : public IView {
public:
    CBarometerView();
    ~CBarometerView() override;
    K5_ROAD_VIEW_INTERFACE;
    // When the view last asked the sensor board for readings.
    time_t m_lastReadingRequest = 0;
};

#undef K5_ROAD_VIEW_INTERFACE
