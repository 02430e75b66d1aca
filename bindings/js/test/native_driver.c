/*
 * Runs the eight calls of the native library for the agreement tests of the
 * JavaScript package. One command per line on standard input, one result
 * line each on standard output. Texts and bytes travel as hex so that any
 * byte, the space and the NUL included, passes unchanged. Numbers are
 * decimal; a type word is unsigned.
 *
 *   S count tctype previous   tc2String: hex of the text, or of 4 bytes
 *   F tctype hex              tc2Frame: "result count"
 *   M tctype                  tc2Maximum
 *   R count tctype            tc2Range (count signed)
 *   N tctype                  tctype2String: hex
 *   A tctype hex              tc2AddColons: hex
 *   U bits tctype             ub2String: hex
 *   V tctype hex              ub2Value
 *   D tctype flags chunk      every count of the day of tctype written
 *                             with each of the comma-separated flag words,
 *                             and the first read back: one FNV-1a hash per
 *                             chunk of counts
 */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "tcconv.h"

static char line[65536];
static char in[32768];
static char out[49152];

static void PrintHex(const char* bytes, size_t n) {
  static const char kHex[] = "0123456789abcdef";
  for (size_t i = 0; i < n; ++i) {
    const unsigned char b = (unsigned char)bytes[i];
    putchar(kHex[b >> 4]);
    putchar(kHex[b & 15]);
  }
  putchar('\n');
}

/* Hex into in[], NUL-terminated and padded with NULs; returns the length. */
static size_t ReadHex(const char* hex) {
  size_t n = 0;
  memset(in, 0, 64);
  while (hex[0] && hex[1] && hex[0] != '\n' && n < sizeof in - 1) {
    char pair[3] = {hex[0], hex[1], 0};
    in[n++] = (char)strtoul(pair, NULL, 16);
    hex += 2;
  }
  in[n] = 0;
  return n;
}

static int IsText(uint32_t tctype) {
  const uint32_t fmt = tctype & TC_FMT_MASK;
  return fmt != TC_FMT_BCD && fmt != TC_FMT_BYTES && fmt != TC_FMT_PACKED;
}

static uint32_t Fnv(uint32_t h, const char* bytes, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    h ^= (unsigned char)bytes[i];
    h *= 16777619u;
  }
  return h;
}

static void Day(uint32_t tctype, const char* flag_list, uint32_t chunk) {
  uint32_t flags[8];
  int nflags = 0;
  const char* p = flag_list;
  while (nflags < 8) {
    char* end;
    flags[nflags++] = (uint32_t)strtoul(p, &end, 10);
    if (*end != ',') break;
    p = end + 1;
  }
  const uint32_t day = (uint32_t)tc2Maximum(tctype) + 1;
  uint32_t h = 2166136261u;
  for (uint32_t count = 0; count < day; ++count) {
    for (int i = 0; i < nflags; ++i) {
      const uint32_t word = tctype | flags[i];
      memset(out, 0, 16);
      tc2String(count, word, out);
      const size_t n = IsText(word) ? strlen(out) + 1 : 4;
      h = Fnv(h, out, n);
      if (i == 0) {
        uint32_t read = 0;
        const int32_t result = tc2Frame(out, word, &read);
        h = Fnv(h, (const char*)&result, 4);
      }
    }
    if ((count + 1) % chunk == 0 || count + 1 == day) {
      printf("%u\n", h);
      h = 2166136261u;
    }
  }
}

int main(void) {
  while (fgets(line, sizeof line, stdin)) {
    char op = line[0];
    const char* args = line + 1;
    unsigned long a = 0, b = 0, c = 0;
    long sa = 0;
    char hex[65536];
    hex[0] = 0;
    switch (op) {
      case 'S': {
        sscanf(args, "%lu %lu %lu", &a, &b, &c);
        const uint32_t previous = (uint32_t)c;
        memset(out, 0, 16);
        memcpy(out, &previous, 4);
        tc2String((uint32_t)a, (uint32_t)b, out);
        PrintHex(out, IsText((uint32_t)b) ? strlen(out) : 4);
        break;
      }
      case 'F': {
        sscanf(args, "%lu %65535s", &a, hex);
        ReadHex(hex);
        uint32_t count = 12345;
        const int32_t result = tc2Frame(in, (uint32_t)a, &count);
        printf("%d %u\n", result, count);
        break;
      }
      case 'M':
        sscanf(args, "%lu", &a);
        printf("%d\n", tc2Maximum((uint32_t)a));
        break;
      case 'R':
        sscanf(args, "%ld %lu", &sa, &a);
        printf("%d\n", tc2Range((int32_t)sa, (uint32_t)a));
        break;
      case 'N':
        sscanf(args, "%lu", &a);
        tctype2String((uint32_t)a, out);
        PrintHex(out, strlen(out));
        break;
      case 'A':
        hex[0] = 0;
        sscanf(args, "%lu %65535s", &a, hex);
        ReadHex(hex);
        tc2AddColons(out, in, (uint32_t)a);
        PrintHex(out, strlen(out));
        break;
      case 'U':
        sscanf(args, "%lu %lu", &a, &b);
        ub2String((uint32_t)a, (uint32_t)b, out);
        PrintHex(out, strlen(out));
        break;
      case 'V': {
        hex[0] = 0;
        sscanf(args, "%lu %65535s", &a, hex);
        ReadHex(hex);
        uint32_t bits = 0;
        const uint32_t value = ub2Value(in, (uint32_t)a, &bits);
        printf("%u %u\n", value, bits);
        break;
      }
      case 'D':
        sscanf(args, "%lu %65535s %lu", &a, hex, &b);
        Day((uint32_t)a, hex, (uint32_t)b);
        break;
      default:
        printf("?\n");
    }
  }
  return 0;
}
