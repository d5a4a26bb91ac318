// The log generator's route, parameters and link shapes.
#include "road/navigator/CLogGenerator.h"

#include <cstring>
#include <string>

namespace {

// Bytes of one shape point and of one offset table entry.
constexpr int64_t kPointBytes = 8;
constexpr int64_t kEntryBytes = 4;
// The largest count an int16_t holds, the type in which the shape callback reports its count as
// well.
constexpr int64_t kMostShapePoints = 0x7FFF;

// Builds the value byte by byte, so the result does not depend on the host's byte order. The
// shifts are done unsigned because the top byte may reach the sign bit. Bytes 10 27 00 00 (hex)
// give 10000.
int32_t little32(const uint8_t* p)
{
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace

CLogGenerator::CLogGenerator(const int32_t* linkIds, int16_t linkCount, const tagVERTEX* startPoints,
                             int16_t startCount, const tagVERTEX* endPoints, int16_t endCount)
{
    InitRoute(linkIds, linkCount, startPoints, startCount, endPoints, endCount);
}

CLogGenerator::CLogGenerator(const int32_t* linkIds, const int32_t* linkLengths, int16_t linkCount,
                             const tagVERTEX* const* startShapes, const int16_t* startCounts,
                             const tagVERTEX* const* endShapes, const int16_t* endCounts)
{
    InitViaRoute(linkIds, linkLengths, linkCount, startShapes, startCounts, endShapes, endCounts);
}

CLogGenerator::~CLogGenerator()
{
    m_vecPositions.clear();
    m_vecMatched.clear();
}

// Both Init calls end here, and the speed goes back to 100. A speed given through SetParameters
// therefore lasts only when that call comes after the Init call.
void CLogGenerator::RestartRoute()
{
    m_fSpeed = 100.0f;
    m_sNextLink = 0;
    m_sPositionIndex = 0;
    m_sLinksPerBatch = LOGGEN_LINKS_PER_BATCH;
    m_sLegIndex = 0;
    m_ptLast = {-1, -1};
    m_vecPositions.clear();
    m_vecMatched.clear();
}

void CLogGenerator::InitRoute(const int32_t* linkIds, int16_t linkCount, const tagVERTEX* startPoints,
                              int16_t startCount, const tagVERTEX* endPoints, int16_t endCount)
{
    // Only the pointers are kept, so the caller's arrays must stay alive until Reset or another
    // Init replaces them.
    m_pLinkIds = linkIds;
    m_sLinkCount = linkCount;
    m_pStartPoints = startPoints;
    m_sStartPointCount = startCount;
    m_pEndPoints = endPoints;
    m_sEndPointCount = endCount;
    RestartRoute();
}

void CLogGenerator::InitViaRoute(const int32_t* linkIds, const int32_t* linkLengths, int16_t linkCount,
                                 const tagVERTEX* const* startShapes, const int16_t* startCounts,
                                 const tagVERTEX* const* endShapes, const int16_t* endCounts)
{
    m_pLinkIds = linkIds;
    m_pLinkLengths = linkLengths;
    m_sLinkCount = linkCount;
    m_ppStartShapes = startShapes;
    m_pStartShapeCounts = startCounts;
    m_ppEndShapes = endShapes;
    m_pEndShapeCounts = endCounts;
    // Every pair of equal consecutive ids is a via point between two legs.
    int32_t legs = 1;
    // Ids 5, 7, 7, 9 hold one equal pair and so make two legs. A null array or a single link
    // leaves one leg.
    for (int32_t i = 0; linkIds != nullptr && i + 1 < linkCount; ++i) {
        legs += linkIds[i] == linkIds[i + 1] ? 1 : 0;
    }
    // The cast loses nothing: n links have at most n - 1 pairs, so the legs never exceed the
    // 16-bit link count.
    m_sLegCount = static_cast<int16_t>(legs);
    RestartRoute();
}

int32_t CLogGenerator::SetParameters(int16_t step, int16_t param1, int16_t param2, int16_t param3, int16_t speed,
                                     const char* sentence, const char* trailer, const char* networkPath)
{
    if (step < 1) {
        return 0;  // the walk would never leave a segment
    }
    m_sStep = step;
    m_sParam1 = param1;
    m_sParam2 = param2;
    m_sParam3 = param3;
    m_fSpeed = static_cast<float>(speed);
    // The three texts are kept as pointers, not copied, and must outlive every generation that
    // uses them.
    m_pszSentence = sentence;
    m_pszTrailer = trailer;
    m_pszNetworkPath = networkPath;
    return 1;
}

int32_t CLogGenerator::SetShapeProvider(SHAPECALLBACK callback)
{
    m_pfnShapeCallback = callback;
    return 1;
}

int32_t CLogGenerator::Reset()
{
    // Without link ids BeginGeneration answers false, so nothing is generated until a new Init
    // call.
    m_pLinkIds = nullptr;
    m_sLinkCount = 0;
    m_pStartPoints = nullptr;
    m_sStartPointCount = 0;
    m_pEndPoints = nullptr;
    m_sEndPointCount = 0;
    m_ppStartShapes = nullptr;
    m_pStartShapeCounts = nullptr;
    m_ppEndShapes = nullptr;
    m_pEndShapeCounts = nullptr;
    m_sLegIndex = 0;
    m_sLegCount = 0;
    m_vecPositions.clear();
    m_vecMatched.clear();
    m_sPositionIndex = 0;
    return 1;
}

// ---- Shapes ----

int32_t CLogGenerator::GetLinkShape(int32_t linkId, std::vector<tagVERTEX>* shape)
{
    // A callback takes precedence over the file. Its points are copied before returning, so they
    // need to stay valid only that long. A callback without points empties *shape, while the file
    // path leaves it as it was for a link whose offsets are both 0.
    if (m_pfnShapeCallback == nullptr) {
        ReadLinkShape(linkId, shape);
        return 1;
    }
    int16_t count = 0;
    tagVERTEX* points = nullptr;
    m_pfnShapeCallback(linkId, &count, &points);
    shape->clear();
    if (count > 0 && points != nullptr) {
        shape->assign(points, points + count);
    }
    return 1;
}

void CLogGenerator::ReadLinkShape(int32_t linkId, std::vector<tagVERTEX>* shape)
{
    if (!m_fileShapes || m_fileShapes->IsGood() == 0) {
        return;
    }
    // The entry pair must lie in the file, before the points it bounds.
    const int64_t entry = kEntryBytes * static_cast<int64_t>(linkId);
    // Link 10 needs bytes 40 to 47, so the file must be at least 48 bytes long. The sum is made in
    // 64 bits, so a large id cannot wrap past the check.
    if (linkId < 0 || entry + 2 * kEntryBytes > m_lShapeFileLength) {
        shape->clear();
        return;
    }
    uint8_t offsets[2 * kEntryBytes] = {};
    m_fileShapes->Seek(static_cast<int32_t>(entry), STDFILE_SEEK_BEGIN);
    if (m_fileShapes->Read(offsets, sizeof offsets) != static_cast<int32_t>(sizeof offsets)) {
        shape->clear();
        return;
    }
    const int64_t first = little32(offsets);
    const int64_t end = little32(offsets + kEntryBytes);
    if (first == 0 && end == 0) {
        return;  // the link has no shape
    }
    // Whole points only: offsets 20 bytes apart give 2 points and the last 4 bytes are ignored.
    const int64_t count = (end - first) / kPointBytes;
    // These checks bound the allocation and the read below. Points must start behind their own
    // entry pair and end inside the file.
    if (first < entry + 2 * kEntryBytes || end < first || count > kMostShapePoints ||
        first + count * kPointBytes > m_lShapeFileLength) {
        shape->clear();
        return;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(count * kPointBytes));
    m_fileShapes->Seek(static_cast<int32_t>(first), STDFILE_SEEK_BEGIN);
    // Two equal offsets other than 0 pass the checks with no points. Nothing is read then and the
    // shape ends up empty.
    if (!bytes.empty() && m_fileShapes->Read(bytes.data(), static_cast<int32_t>(bytes.size())) !=
                              static_cast<int32_t>(bytes.size())) {
        shape->clear();
        return;
    }
    shape->assign(static_cast<size_t>(count), tagVERTEX{-1, -1});
    for (size_t k = 0; k < shape->size(); ++k) {
        (*shape)[k] = {little32(&bytes[k * kPointBytes]), little32(&bytes[k * kPointBytes + kEntryBytes])};
    }
}

bool CLogGenerator::OpenShapes()
{
    if (m_pfnShapeCallback != nullptr) {
        return true;
    }
    const size_t length = std::strlen(m_pszNetworkPath);
    if (length < 3) {
        return false;
    }
    // The last three characters give way to the new extension: "maps/net.abc" becomes
    // "maps/net.pts".
    const std::string path = std::string(m_pszNetworkPath, length - 3) + "pts";
    m_fileShapes.emplace();
    if (!m_fileShapes->Open(path.c_str(), STDFILE_READ) || m_fileShapes->IsGood() == 0) {
        // An empty m_fileShapes is how ReadLinkShape and CloseShapes know that no file is open.
        m_fileShapes.reset();
        return false;
    }
    m_lShapeFileLength = m_fileShapes->GetLength();
    return true;
}

// May be called when nothing was opened; then only the length is set to 0.
void CLogGenerator::CloseShapes()
{
    if (m_fileShapes) {
        m_fileShapes->Close();
        m_fileShapes.reset();
    }
    m_lShapeFileLength = 0;
}

bool CLogGenerator::BeginGeneration()
{
    // The order matters: OpenShapes comes last, so it measures a path known not to be null, and no
    // file is opened for a missing route.
    return m_pLinkIds != nullptr && m_sLinkCount > 0 && m_pszNetworkPath != nullptr && OpenShapes();
}
