; SPDX-License-Identifier: MIT
; Plays DDS-Tabelle.txt on PORTB of an ATmega8, one period after the other,
; for an R-2R ladder or any other 8-bit DAC on PB0..PB7.
;
; Build: put DDS-Tabelle.txt beside this file, then run  avra dds.asm
; Clock: the internal 8 MHz RC oscillator (a crystal would take PB6 and PB7).
;
; The phase accumulator is 24 bits wide: r16 (low), r17, ZL (high). The table
; starts at a 256-byte boundary, so ZH holds its high address byte for good
; and the phase's high byte in ZL picks the entry. Each pass of the loop puts
; out one entry and adds STEP to the phase:
;
;   lpm 3 cycles + out 1 + add 1 + adc 1 + adc 1 + rjmp 2 = 9 cycles a sample
;
; f_out = f_clk * STEP / (2^24 * 9). STEP = $010000 moves on by one entry a
; sample, so every entry is played in order: 8 MHz / (256 * 9) = 3472.2 Hz.

.device ATmega8

.equ DDRB  = $17
.equ PORTB = $18
.def ZL    = r30
.def ZH    = r31

.equ STEP  = $010000

.cseg
.org 0
	rjmp reset

reset:
	ldi r24, $FF
	out DDRB, r24           ; PB0..PB7 are outputs
	ldi r19, low(STEP)
	ldi r20, byte2(STEP)
	ldi r21, byte3(STEP)
	clr r16
	clr r17
	clr ZL
	ldi ZH, high(table * 2)
loop:
	lpm r24, Z              ; 3  the entry that the phase's high byte picks
	out PORTB, r24          ; 1
	add r16, r19            ; 1  phase += STEP
	adc r17, r20            ; 1
	adc ZL, r21             ; 1
	rjmp loop               ; 2

; Word address $80 is byte address $100: .org on a multiple of 128 words puts
; the table at a 256-byte boundary.
.org $80
table:
.include "DDS-Tabelle.txt"
