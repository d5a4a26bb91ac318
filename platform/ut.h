// String and number utilities. Several differ from their C library namesakes
// on purpose (ut_strncpy writes n + 1 bytes, ut_strchr ignores a match at
// the last byte, ut_atoi refuses trailing characters, ut_sprintf fills before
// the sign); callers rely on these differences. Bytes compare as signed values.
#pragma once

#include <cstdint>

char* ut_strcpy(char* destination, const char* source);
int ut_strlen(const char* string);
char* ut_strcat(char* destination, const char* source);
char* ut_strncat(char* destination, const char* source, int n);
char* ut_strncpy(char* destination, const char* source, int n);
int ut_strcmp(const char* a, const char* b);
int ut_strncmp(const char* a, const char* b, int n);
int ut_stricmp(const char* a, const char* b);
int ut_strnicmp(const char* a, const char* b, int n);
char* ut_strchr(const char* string, int character);

char* ut_itoa(int32_t value, char* buffer, int radix);
char* ut_ltoa(int32_t value, char* buffer, int radix);
int32_t ut_atoi(const char* string);
int32_t ut_atol(const char* string);
double ut_atof(const char* string);

// Formats one double after the literal text of the format ("Alt %03.0").
int ut_sprintf(char* buffer, const char* format, double value);

int ut_NMEAValidNum(const char* string);
