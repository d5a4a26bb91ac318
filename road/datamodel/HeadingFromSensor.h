// The vehicle heading of the map from the heading sensor.
#pragma once

// With a valid sensor heading and a display scale known, hands the heading
// in whole degrees to the map's vehicle symbol; otherwise nothing.
void UpdateHeadingFromSensor();
