// SPDX-License-Identifier: MIT
// Plays the table of DDS-Tabelle.h on PORTB of an ATmega8, one period after
// the other, as ../avr-asm/dds.asm does.
//
// Build: put DDS-Tabelle.h beside this file, then run
//   avr-gcc -mmcu=atmega8 -Os -o dds.elf dds.c
// Clock: the internal 8 MHz RC oscillator (a crystal would take PB6 and PB7).
//
// The phase accumulator is 24 bits wide and its high byte is the sample
// number. With avr-gcc 5.4 and -Os a pass of the loop takes 15 cycles, so
// f_out = f_clk * STEP / (2^24 * 15); STEP = 0x010000 plays every entry in
// order: 8 MHz / (256 * 15) = 2083.3 Hz.

#include <avr/io.h>
#include <avr/pgmspace.h>
#include <stdint.h>

#include "DDS-Tabelle.h"

#define STEP 0x010000UL

// Not inlined: with the step in registers the addition takes the same time
// for every step; a constant step would let the compiler shorten it.
void play(__uint24 step) __attribute__((noinline, noreturn));

void play(__uint24 step) {
  __uint24 phase = 0;
  for (;;) {
    PORTB = pgm_read_byte(&dds_tabelle[phase >> 16]);
    phase += step;
  }
}

int main(void) {
  DDRB = 0xFF;  // PB0..PB7 are outputs
  play(STEP);
}
