// What the key coding leaves to the edition: the warnings a key answers
// beside those every edition has, and how, and the spot types whose select key opens the port services.
#pragma once

#include "chart/chart_frontend.h"
#include "platform/ktx_status.h"

#include <cstdint>

struct FeKeyEvent;

using FeWarningAction = KtxStatus (*)(FrontEndDBase*);
using FeWarningKeyAnswer = KtxStatus (*)(const FeKeyEvent*, FrontEndDBase*, int32_t*);

// ENTER runs the action.
struct FeWarningAction1 {
    int32_t warning;
    FeWarningAction action;
};
// The answer takes the key itself.
struct FeWarningKeyed {
    int32_t warning;
    FeWarningKeyAnswer answer;
};

struct FeWarningKeys {
    const FeWarningAction1* actions;
    int32_t actionCount;
    const FeWarningKeyed* keyed;
    int32_t keyedCount;
    // Warnings any press dismisses; null: every warning without a rule of
    // its own. A warning outside the list keeps its place and its key is
    // refused.
    const int32_t* dismissed;
    int32_t dismissedCount;
};
extern const FeWarningKeys fe_WarningKeys;

struct FeSpotKinds {
    int32_t kinds[4];
    int32_t count;
};
extern const FeSpotKinds fe_PortServiceSpots;

// Whether the select key on a port or station spot finds no services
// (warning 31 in place of the window).
bool fe_SpotServicesMissing(const FrontEndDBase* db, int32_t spot);

// Warning 89: ENTER names the track to save automatically, another key
// turns the automatic save off.
KtxStatus fe_TrackAutoSaveWarningKey(const FeKeyEvent* key, FrontEndDBase* db, int32_t* event);
