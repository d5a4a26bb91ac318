// The simulator task: takes the place of the NMEA input task and feeds the
// input page once a second with sentences of a moving simulated fix.
#include "backend/dc_simul.h"

#include "backend/nmea_page.h"
#include "backend/txi_input.h"
#include "platform/cfapi.h"
#include "platform/handle_error.h"
#include "platform/ktx_sync.h"
#include "platform/ktx_task.h"
#include "platform/neighbours.h"
#include "platform/sys_devices.h"

#include <fcntl.h>

#include <cstring>
#include <initializer_list>

namespace {

// Runs the simulator task: it reads the configuration, clears the input pages, then loops one
// second at a time. Each second moves the fix, builds the sentences that are switched on and due,
// decodes them into the locked input page and signals the input event. All state sits in one
// DcSimulator, which dc_SimStart must fill before dc_SimSecond runs. When a block's seconds are
// used up, the next is read or the same one runs again.
constexpr uint32_t kSecond = 100;

struct SentenceRow {
    int sentence;
    NmDecodeFunction decode;
    uint32_t flag;  // the page's received bit, 0 for none
};
constexpr SentenceRow kSentences[DC_SENTENCES] = {
    {DC_GLL, nm_DecodeGLL, 1u << NM_GLL}, {DC_VTG, nm_DecodeVTG, 1u << NM_VTG},
    {DC_GGA, nm_DecodeGGA, 1u << NM_GGA}, {DC_RMC, nm_DecodeRMC, 1u << NM_RMC},
    {DC_ZDA, nm_DecodeZDA, 1u << NM_ZDA}, {DC_DPT, nm_DecodeDPT, 1u << NM_DPT},
    {DC_MTW, nm_DecodeMTW, 1u << NM_MTW}, {DC_MWV, nm_DecodeMWV, 0},
};

KtxPage* inputPage() { return &KTX_Pages_Table[KTX_PAGE_NMEA_INPUT1]; }

void clearPage(NmeaDatabasePage& page)
{
    nm_InitStruct(&page.nmea);
    page.receivedMask = 0;
    page.sensorReceivedMask = 0;
}

KtxStatus preparePages()
{
    void* data = nullptr;
    KtxStatus result = ktx_LockAndGetPage(inputPage(), &data);
    if (ktx_IsFatal(result)) {
        return result;
    }
    auto& page = *static_cast<NmeaDatabasePage*>(data);
    clearPage(page);
    clearPage(*nmea_PageData(KTX_PAGE_PRIVATE_INPUT1));
    for (NmResetFunction reset : {nm_ResetGLLFields, nm_ResetVTGFields, nm_ResetGGAFields, nm_ResetDPTFields,
                                  nm_ResetRMCFields, nm_ResetZDAFields, nm_ResetMTWFields, nm_ResetMWVFields}) {
        reset(&page.nmea);
    }
    return ktx_UnlockPage(inputPage());
}

// The file is opened and closed for each sentence, so the card is looked for again each time and a
// missing one costs no more than the log line.
void logSentence(const char* sentence)
{
    if (!sys_Removable_Card_Presence()) {
        return;
    }
    int fd = po_open(DC_SENTENCE_LOG, O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (fd >= 0) {
        po_write(fd, sentence, static_cast<uint32_t>(std::strlen(sentence)));
        po_close(fd);
    }
}

// Builds a sentence, decodes it into page 0 as built and raises NMEA_EV 0x01.
void feed(DcSimulator* sim, const SentenceRow& row, double t)
{
    char built[NM_SENTENCE_BUFFER + 8] = {};
    dc_BuildSentence(row.sentence, &sim->fix, &sim->parameters, t, built);
    char sentence[sizeof built];
    std::memcpy(sentence, built, sizeof sentence);
    void* data = nullptr;
    // Without the page, the sentence is neither decoded nor logged and no event is raised.
    if (ktx_IsFatal(Handle_Error(ktx_LockAndGetPage(inputPage(), &data)))) {
        return;
    }
    auto& page = *static_cast<NmeaDatabasePage*>(data);
    row.decode(&page.nmea, sentence);
    if (sim->config.logOn) {
        logSentence(sentence);
    }
    page.receivedMask |= row.flag;
    Handle_Error(ktx_UnlockPage(inputPage()));
    // Raised after the unlock, so a task woken by it does not find the page still held here.
    Handle_Error(Set_Event(KTX_EV_NMEA, NMEA_EV_INPUT1));
}

// Step 0 makes every sentence due. At step 6 depth and wind are due but not MTW; the three meet
// again at step 30.
bool due(int sentence, uint32_t step)
{
    switch (sentence) {
    case DC_DPT:
        return step % 2 == 0;
    case DC_MWV:
        return step % 3 == 0;
    case DC_MTW:
        return step % 5 == 0;
    default:
        return true;
    }
}

} // namespace

bool dc_SimStart(DcSimulator* sim)
{
    bool run = dc_ReadConfig(&sim->config, &sim->parameters);
    sim->fix = sim->config.start;
    dc_Get_UTC_Time(&sim->fix, true);
    sim->remaining = sim->parameters.duration;
    sim->step = 0;
    Handle_Error(preparePages());
    return run;
}

void dc_SimSecond(DcSimulator* sim)
{
    // Without the continue flag the parameters stay as they are and the same duration is run
    // again.
    if (sim->remaining <= 0) {
        if (sim->parameters.continueFlag) {
            dc_ReadBlock(&sim->config, &sim->parameters);
        }
        sim->remaining = sim->parameters.duration;
        // A block with no duration moves nothing; the one-tick sleep keeps the task's endless loop
        // from spinning.
        if (sim->remaining <= 0) {
            KTX_Sleep(1);
            return;
        }
    }
    const DcParameters& p = sim->parameters;
    // Latitude first: the longitude step uses the cosine of the latitude just stored.
    dc_Get_Latitude(&sim->fix, p.heading, p.speed);
    dc_Get_Longitude(&sim->fix, p.heading, p.speed);
    // The time moved on at the end of the last second, so a 24:00:00 reached there turns the date
    // before any sentence is built.
    dc_Get_Date(&sim->fix);
    if (sim->pace) {
        KTX_Sleep(kSecond);
    }
    // Waves follow the system clock and not the step count, so a new block does not restart them:
    // 12345 ticks are 123.45 s.
    const double t = KTX_Retrieve_Clock() / static_cast<double>(kSecond);
    for (const SentenceRow& row : kSentences) {
        if (sim->config.sentences[row.sentence] && due(row.sentence, sim->step)) {
            feed(sim, row, t);
        }
    }
    // Advanced after the sentences, so the first second's sentences are built with the configured
    // start time.
    dc_Get_UTC_Time(&sim->fix, false);
    ++sim->step;
    --sim->remaining;
}

void* dc_Start_Simulation(void* /*argument*/)
{
    static DcSimulator sim;
    sim = DcSimulator{};
    sim.pace = true;
    Handle_Error(dc_fe_SUB_HwSysDescInit());
    bool run = dc_SimStart(&sim);
    // Released even when there is no simulation to run, so a task waiting on it is not held up.
    Handle_Error(Release_Semaphore(KTX_SEM_EI1_INT));
    if (!run) {
        return nullptr;
    }
    for (;;) {
        KTX_Task_Suspend_Point();
        dc_SimSecond(&sim);
    }
}
