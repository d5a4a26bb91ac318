// Heading sentences of the sensor board as the road program's sensor link
// decodes them: each line of the input, and a heading that comes out valid
// lies within the circle.
#include "fuzz/fuzz_support.h"
#include "road/core/sensor_link.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input;
    for (const std::string& line : fuzz_Lines(data, size, SENSOR_LINE_SIZE - 1)) {
        const std::unique_ptr<char[]> text = fuzz_ExactText(line);
        SENSOR_HEADING heading{};
        const KtxStatus result = decode_heading_sentence(text.get(), &heading);
        fuzz_Require((result == KTX_SUCCESS) == (heading.valid == 1), "the result and the valid flag disagree");
        fuzz_Require(heading.valid ? heading.heading >= 0.0f && heading.heading < 360.0f : heading.heading == 0.0f,
                     "a heading outside the circle");
    }
    return 0;
}
