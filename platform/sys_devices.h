// Small device drivers: battery monitor, buzzer, general-purpose outputs,
// card presence, system halt and reboot. Drivers return 0 or one of the
// SYS_ERR_ numbers below; callers turn that into a KtxStatus.
#pragma once

#include <sys/ioctl.h>

#include <cstdint>

// Driver error numbers.
constexpr int SYS_ERR_BATTERY = 1;          // battery device not opened or closed, audio query failed
constexpr int SYS_ERR_SLOW_MODE = 2;
constexpr int SYS_ERR_KB_LIGHT = 7;
constexpr int SYS_ERR_DAC_FILTER = 23;
constexpr int SYS_ERR_BUZZER = 24;          // buzzer device not opened or closed
constexpr int SYS_ERR_BUZZER_TONE = 25;
constexpr int SYS_ERR_BUZZER_STOP = 26;
constexpr int SYS_CARD_STATUS = 27;         // the only answer of sys_Get_Removable_Card_Status
constexpr int SYS_ERR_BATTERY_STATUS = 30;
constexpr int SYS_ERR_BATTERY_VOLTAGE = 31;
constexpr int SYS_ERR_FISHFINDER = 32;
constexpr int SYS_ERR_GPS_RESET = 35;

// ---- Battery monitor ("/dev/battery", ioctl group 'B') ----

constexpr unsigned long BATTERY_IOC_STATUS = _IOR('B', 0, int32_t);
constexpr unsigned long BATTERY_IOC_AUDIO = _IOR('B', 1, int32_t);
constexpr unsigned long BATTERY_IOC_SLOW_MODE = _IOW('B', 3, int32_t);
constexpr unsigned long BATTERY_IOC_VOLTAGE = _IOR('B', 5, int32_t);

// Device statuses reported unchanged with success; 0 to 5 are replaced by
// the level of the voltage.
constexpr int32_t BATTERY_STATUS_SPECIAL_MIN = -10;
constexpr int32_t BATTERY_STATUS_SPECIAL_MAX = -6;
constexpr int32_t BATTERY_STATUS_LEVELS_MAX = 5;

// Level thresholds in millivolts; level n starts at threshold n (n = 1..5),
// level 0 lies below the second threshold.
inline constexpr int32_t BATTERY_THRESHOLDS_MV[] = {3300, 3470, 3680, 3740, 3820, 3930};

int sys_Battery_Open();
int sys_Battery_Close();
int sys_Get_Battery_Status(int32_t* status);
int sys_Get_Battery_Voltage(int32_t* millivolts);
int sys_Set_Slow_Mode(int mode);
int sys_Get_AudioDevice_Connected(int32_t* connected);

// ---- Buzzer ("/dev/tty1" and the nav-speaker attribute files) ----

// The tone's divisor is BUZZER_CLOCK_HZ / frequency.
constexpr float BUZZER_CLOCK_HZ = 12000000.0f;
constexpr int BUZZER_ENDLESS = -1;

int sys_BD_Open();
int sys_BD_Close();
int sys_Set_BD_BeepT(unsigned int frequency, unsigned int onTime, unsigned int offTime, int beeps);
int sys_BD_Stop();

// ---- General-purpose outputs; "on" is the low 8 bits of the argument ----

int sys_FF_Enable(int reserved, int on);
int sys_KB_LightSet(int on);
int sys_DAC_FilterEnable(int on);
int sys_GPS_Reset();

// ---- Card and power ----

// 1 while a memory card is inserted, else 0.
int sys_Removable_Card_Presence();
int sys_Get_Removable_Card_Status();
// Flush the file systems and halt or restart the machine; they return only
// when that fails.
void sys_SystemHalt();
void sys_SystemReboot();
