// The views of the view list besides the map view, and the views created
// beside them (automatic log, 3D).
#pragma once

#include "road/advice/ADVICEINFO.h"
#include "road/core/IView.h"
#include "road/navigator/speech/CSpeechEngine.h"

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#define K5_ROAD_VIEW_INTERFACE                                                   \
    uint32_t Update(enumWHATCHANGED what) override;                             \
    void SetActiveStatus(bool active) override;                                 \
    bool GetActiveStatus() override;                                            \
    void Initialise(CRVXDataModel* model, CNewRVXController* controller) override; \
    bool m_active = false

// Voice guidance and the next-instruction page. Each new instruction text
// of the navigator becomes a prompt of three parts (ids before the distance,
// the spoken distance, ids after it) for the voice prompt player, whether or
// not the view is active; while active it fills the full-screen page.
class CSafeView : public IView {
public:
    // The player's sound defaults set.
    CSafeView();
    // Stops the player.
    ~CSafeView() override;
    // 1 when the page was refreshed or a new instruction handled, else 0.
    uint32_t Update(enumWHATCHANGED what) override;
    void SetActiveStatus(bool active) override;
    bool GetActiveStatus() override;
    void Initialise(CRVXDataModel* model, CNewRVXController* controller) override;
    // Hands the folder of the voice files (ending in "/") to the prompt
    // player.
    void InitialiseSpeech(const std::string& audioFolder);
    // Speaks one prompt id alone.
    void PlayPrompt(const std::string& prompt);
    // Key 28 repeats the instruction with the distance of the moment: true
    // when a prompt was queued. Every other key does nothing.
    uint32_t ProcessKey(int32_t key);
    // The controller's alert flag of the page (the page key clears it).
    void SetAlertFlag(uint8_t flag);

    bool m_active = false;
    CSpeechEngine m_speech;
    std::vector<std::string> m_prompt1;
    std::vector<std::string> m_prompt2;
    std::vector<std::string> m_prompt3;
    std::string m_instruction;
    CRVXDataModel* m_pModel = nullptr;
    CNewRVXController* m_pController = nullptr;
    uint8_t m_alertFlag = 0;

private:
    bool QueuePrompt();
    void ParseInstruction(const std::string& text);
    bool AddDistancePhrase(const std::string& phrase);
    bool RoundDistance(int32_t& distance, int32_t threshold);
    bool IsManoeuvreFartherThan(float limit);
    bool IsLongStretch();
    bool MayQueuePrompt();
    void AnnounceInstruction();
    void AnnounceDeviation();
    void RefreshPrompt();
    void ReparseInstruction();
    void ClearPrompt();
    void SetFollowRoadPrompt();
    void RefreshPanel(const ADVICEINFO& advice);
    // The next distance in thousands of the unit system's unit (metres or
    // yards); 0 for any other units.
    float NextDistanceInThousands(const ADVICEINFO& advice);
    ADVICEINFO NextAdvice();
};

// The trip data page: the trip summary's distance, travel time and
// speeds, redrawn at every notification while active.
class CTripSummaryView : public IView {
public:
    ~CTripSummaryView() override;
    // 0x80000000 while inactive or after drawing; 0 without a data model or
    // controller.
    K5_ROAD_VIEW_INTERFACE;
    CRVXDataModel* m_pModel = nullptr;
    CNewRVXController* m_pController = nullptr;
};

// The satellite page (road/gui/SatellitePage.h) while the view is active:
// the fix values on position and signal updates, the satellites too on a
// redraw or a new satellite report.
class CSatelliteView : public IView {
public:
    CSatelliteView();
    ~CSatelliteView() override;
    K5_ROAD_VIEW_INTERFACE;
    // Reads the fix values and writes the page's text fields.
    uint32_t ShowFixData();
    CRVXDataModel* m_pModel = nullptr;
    CNewRVXController* m_pController = nullptr;
};

// The route information page: the descriptions of the route's start and
// destination from the route-information store, the route's length and
// travel time.
class CRouteInfoView : public IView {
public:
    CRouteInfoView();
    ~CRouteInfoView() override;
    // Collects the texts on REDRAW, ROUTE_DEVIATION and UNITS_CHANGED while
    // active with at least one route point. 0.
    K5_ROAD_VIEW_INTERFACE;
    CRVXDataModel* m_pModel = nullptr;
    CNewRVXController* m_pController = nullptr;
    std::vector<std::string> m_startLines;
    std::vector<std::string> m_destLines;
    // The route's length in the display unit: at most 10 characters.
    char m_distanceText[11] = "";
    int16_t m_distanceUnit = 0;
    std::string m_timeText;
};

// Opens the automatic-log window outside car and walking modes.
class CAutoLogView : public IView {
public:
    CAutoLogView();
    ~CAutoLogView() override;
    K5_ROAD_VIEW_INTERFACE;
    CRVXDataModel* m_pModel = nullptr;
    CNewRVXController* m_pController = nullptr;
};

// What the 3D window shows.
enum enumMODE3D : int32_t { MODE3D_NONE = 0, MODE3D_NAVIGATION = 1, MODE3D_NO_FIX = 2, MODE3D_CURSOR = 3 };

// The map screen's 3D view: while window 49 is current it chooses the
// navigation, no-fix or cursor-follow display and sizes the 3D picture
// for the panel of that display.
class CThreeDimView : public IView {
public:
    CThreeDimView();
    ~CThreeDimView() override;
    K5_ROAD_VIEW_INTERFACE;
    CRVXDataModel* m_pModel = nullptr;
    CNewRVXController* m_pController = nullptr;
    int32_t m_mode3d = MODE3D_NONE;
};

// Fills the compass record and keeps the compass window drawn.
class CCompassView : public IView {
public:
    CCompassView();
    ~CCompassView() override;
    K5_ROAD_VIEW_INTERFACE;
    CRVXDataModel* m_pModel = nullptr;
    CNewRVXController* m_pController = nullptr;
};

// Fills the barometer record from the sensor board's readings and keeps
// the barometer window drawn.
class CBarometerView : public IView {
public:
    CBarometerView();
    ~CBarometerView() override;
    K5_ROAD_VIEW_INTERFACE;
    CRVXDataModel* m_pModel = nullptr;
    CNewRVXController* m_pController = nullptr;
    // When the view was initialised or last switched on, which is when it
    // last asked the sensor board for readings (the controller repeats the
    // request from this time on).
    time_t m_lastReadingRequest = 0;
};

#undef K5_ROAD_VIEW_INTERFACE
