// The navigation engine in a sandbox: the task layer's objects it uses, the
// input and output tasks' fixture around it, and helpers that send it
// commands, fill page 5 from sentences and drain its answers and alarms.
#pragma once

#include "backend/ne_engine.h"
#include "backend/rtm.h"
#include "backend/tests/nmea_sentences.h"
#include "backend/tests/nmea_task_fixture.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

class NavEngine : public NmeaTasks {
protected:
    void SetUp() override
    {
        NmeaTasks::SetUp();
        ASSERT_EQ(Create_KTX_Queue(KTX_Q_COMMAND, "COMMAND", 11, 20), KTX_SUCCESS);
        for (int semaphore : {KTX_SEM_NE_INIT, KTX_SEM_RTE_DB, KTX_SEM_NAV_DB}) {
            ASSERT_EQ(Create_KTX_Semaphore(semaphore, "engine", semaphore == KTX_SEM_NE_INIT ? 0 : 1), KTX_SUCCESS);
        }
        ASSERT_EQ(ktx_InitPage(RoutePage(), &KTX_Semaphores_Table[KTX_SEM_RTE_DB], &KTXPage_RouteBkendDB, -1, 0),
                  KTX_SUCCESS);
        ASSERT_EQ(ktx_InitPage(NavPage(), &KTX_Semaphores_Table[KTX_SEM_NAV_DB], &KTXPage_NavDataBkendDB, -1, 0),
                  KTX_SUCCESS);
        // The output task's start fills page 5 before the front end starts the engine.
        nm_InitStruct(&Backend());
        SetBDLReqFlag(0);
        LastBDLAcqTime = UtHmsTime{};
        LastBDLAcqDate = UtGpDate{};
        ne_Start(&engine_);
        ASSERT_EQ(Obtain_Semaphore(KTX_SEM_NE_INIT, 0), KTX_SUCCESS) << "the engine posts NE_INIT";
    }

    static KtxPage* RoutePage() { return &KTX_Pages_Table[KTX_PAGE_ROUTE_BKEND_DB]; }
    static KtxPage* NavPage() { return &KTX_Pages_Table[KTX_PAGE_NAVDATA_BKEND_DB]; }
    static KtxPage* BackendPage() { return &KTX_Pages_Table[KTX_PAGE_NMEA_BKEND_DB]; }
    static NavDataPage& Nav() { return KTXPage_NavDataBkendDB; }
    static void* Route() { return KTXPage_RouteBkendDB.bytes; }

    // Sends a command whose parameters the fill writes.
    void Command(int32_t code, const std::function<void(uint8_t*)>& fill = {})
    {
        NeCommandMessage message{};
        message.type = 1;
        ne_Write<int32_t>(message.body, NE_COMMAND_CODE, code);
        if (fill) {
            fill(message.body + NE_COMMAND_PARAMS);
        }
        ASSERT_EQ(Send_To_Queue(KTX_Q_COMMAND, &message, 0), KTX_SUCCESS);
    }

    void Request(int32_t kind, int32_t seconds, int32_t enabled = 1)
    {
        Command(NE_CMD_DATA_REQUEST, [=](uint8_t* p) {
            ne_Write<int32_t>(p, NE_REQUEST_KIND, kind);
            ne_Write<int32_t>(p, NE_REQUEST_PERIOD, seconds);
            ne_Write<int32_t>(p, NE_REQUEST_ENABLED, enabled);
        });
    }

    void ActivateRoute(int16_t target, int32_t direction = 0, int32_t activation = 1)
    {
        Command(NE_CMD_ACTIVE_ROUTE, [=](uint8_t* p) {
            ne_Write<int16_t>(p, NE_ROUTE_TARGET, target);
            ne_Write<int32_t>(p, NE_ROUTE_DIRECTION, direction);
            ne_Write<int32_t>(p, NE_ROUTE_ACTIVATION, activation);
        });
    }

    void EditRoute(int32_t action, int16_t index, NvMeterPos at = {}, const char* comment = "")
    {
        Command(NE_CMD_EDIT_ROUTE, [=](uint8_t* p) {
            ne_Write<int32_t>(p, NE_EDIT_ACTION, action);
            ne_Write<int16_t>(p, NE_EDIT_INDEX, index);
            ne_Write<int32_t>(p, NE_EDIT_X, at.x);
            ne_Write<int32_t>(p, NE_EDIT_Y, at.y);
            std::strncpy(reinterpret_cast<char*>(p + NE_EDIT_COMMENT), comment, NE_EDIT_COMMENT_CHARS);
        });
    }

    // Starts the engine and takes the first fix report off the queue.
    void StartEngine()
    {
        Command(NE_CMD_STARTUP);
        Cycle();
        Alarms();
    }

    // One turn of the engine's loop with the clock moved on a little, so
    // that every due kind is due.
    void Cycle(uint32_t ticks = 1)
    {
        host_AdvanceClock(ticks);
        ne_Cycle(&engine_);
    }

    // Decodes a sentence into page 5, as the output task would copy it.
    void Decode(const std::string& sentence)
    {
        int32_t number = NM_UNKNOWN_SENTENCE;
        nm_MsgCheck(sentence.c_str(), &number);
        ASSERT_EQ(ktx_LockPage(BackendPage()), KTX_SUCCESS);
        NmeaDatabase* db = &Backend();
        switch (number) {
        case NM_RMC: nm_DecodeRMC(db, sentence.c_str()); break;
        case NM_GGA: nm_DecodeGGA(db, sentence.c_str()); break;
        case NM_GSA: nm_DecodeGSA(db, sentence.c_str()); break;
        case NM_GSV: nm_DecodeGSV(db, sentence.c_str()); break;
        case NM_ZDA: nm_DecodeZDA(db, sentence.c_str()); break;
        case NM_DPT: nm_DecodeDPT(db, sentence.c_str()); break;
        case NM_MTW: nm_DecodeMTW(db, sentence.c_str()); break;
        case NM_GLL: nm_DecodeGLL(db, sentence.c_str()); break;
        default: ADD_FAILURE() << "no decoder for " << sentence;
        }
        ktx_UnlockPage(BackendPage());
    }

    // A valid fix at a position with a speed and course.
    void Fix(double lat, double lon, double knots = 0.0, double course = 0.0, char quality = '1')
    {
        Decode(Nmea("$GPRMC,120000,A," + Angle(lat, 'N', 'S', 2) + "," + Angle(lon, 'E', 'W', 3) + "," +
                    Number(knots) + "," + Number(course) + ",010120,,,A"));
        Decode(Nmea(std::string("$GPGGA,120000,") + Angle(lat, 'N', 'S', 2) + "," + Angle(lon, 'E', 'W', 3) + "," +
                    quality + ",05,1.2,100.0,M,0.0,M,,"));
    }

    // No position any more: the GPS sentences read as never received.
    void LosePosition()
    {
        ASSERT_EQ(ktx_LockPage(BackendPage()), KTX_SUCCESS);
        nm_ResetRMCFields(&Backend());
        nm_ResetGGAFields(&Backend());
        ktx_UnlockPage(BackendPage());
    }

    static std::string Number(double value)
    {
        char text[40];
        std::snprintf(text, sizeof text, "%.6f", value);
        return text;
    }

    // "ddmm.mmmmmm,H" of a signed angle.
    static std::string Angle(double value, char positive, char negative, int degreeDigits)
    {
        double magnitude = std::fabs(value);
        int degrees = static_cast<int>(magnitude);
        char text[40];
        std::snprintf(text, sizeof text, "%0*d%09.6f,%c", degreeDigits, degrees, (magnitude - degrees) * 60.0,
                      value < 0 ? negative : positive);
        return text;
    }

    // The answers on the queue, in order.
    std::vector<NeAnswerMessage> Answers()
    {
        std::vector<NeAnswerMessage> answers;
        NeAnswerMessage message{};
        while (Receive_From_Queue(KTX_Q_ANSWER, &message, 0) == KTX_SUCCESS) {
            answers.push_back(message);
        }
        return answers;
    }

    // The last answer of a kind among these, or null.
    static const uint8_t* Last(const std::vector<NeAnswerMessage>& answers, int32_t kind)
    {
        const uint8_t* data = nullptr;
        for (const NeAnswerMessage& answer : answers) {
            if (ne_Read<int32_t>(answer.body, NE_ANSWER_KIND) == kind) {
                data = answer.body + NE_ANSWER_DATA;
            }
        }
        return data;
    }

    static int Count(const std::vector<NeAnswerMessage>& answers, int32_t kind)
    {
        int n = 0;
        for (const NeAnswerMessage& answer : answers) {
            n += ne_Read<int32_t>(answer.body, NE_ANSWER_KIND) == kind ? 1 : 0;
        }
        return n;
    }

    static std::vector<std::pair<int32_t, int32_t>> Codes(const std::vector<KtxAlarmMessage>& alarms)
    {
        std::vector<std::pair<int32_t, int32_t>> codes;
        for (const KtxAlarmMessage& alarm : alarms) {
            codes.emplace_back(alarm.code, alarm.state);
        }
        return codes;
    }

    static NvMeterPos Meters(double lat, double lon)
    {
        NvGeoPos geo{lat, lon};
        NvMeterPos meters{};
        EXPECT_EQ(nv_DegrToMeter(&geo, &meters), KTX_SUCCESS);
        return meters;
    }

    // Appends points to page 6 through command 4, one cycle each.
    void BuildRoute(const std::vector<NvMeterPos>& points)
    {
        for (size_t i = 0; i < points.size(); ++i) {
            EditRoute(NE_EDIT_INSERT, static_cast<int16_t>(i), points[i], "WPT");
            Cycle();
        }
    }

    NavEngineState engine_{};
};
