// Seeds of the photo decoders' fuzz targets, from the photo writers: small
// JPEG, JPEG 2000 and TPG files of each kind the readers meet.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using PhotoSeedSink = std::function<void(const std::string& name, const std::vector<uint8_t>& bytes)>;

void photoJpegSeeds(const PhotoSeedSink& add);
void photoJp2Seeds(const PhotoSeedSink& add);
void photoTpgSeeds(const PhotoSeedSink& add);
