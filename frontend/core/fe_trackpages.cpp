// The ski and hiking editions' track pages: a track of 4000 points and the
// track information (alone in this file, so that another edition's pages
// take their place at the link).
#include "frontend/core/fe_pages.h"
#include "frontend/core/fe_settings.h"

#include "backend/rtm.h"

uint8_t KTXPage_RTMTrackPageID[RTM_TRACK_PAGE_BYTES];
uint8_t KTXPage_RTMTrackInfoPageID[RTM_TRACK_INFO_BYTES];

const FeTrackPages fe_TrackPages = {KTXPage_RTMTrackPageID, 4000, KTXPage_RTMTrackInfoPageID};
