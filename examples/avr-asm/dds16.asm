; SPDX-License-Identifier: MIT
; Plays a 16-bit DDS-Tabelle.txt on an ATmega8 through a 16-bit DAC wired to
; two ports: the low byte on PORTB (PB0..PB7), the high byte on PORTD
; (PD0..PD7). Make the table with 256 samples of 16 bits, for example
;
;   morvane-table --formula "32767.5 + 32767.5 * Sin (X)" --title Sinus16 --bits 16
;
; then run  avra dds16.asm  beside it. Clock: the internal 8 MHz RC oscillator.
;
; The phase accumulator is 24 bits wide: r16 (low), r17, r18 (high). Its top
; 8 bits (r18) pick one of the 256 entries; each entry is a little-endian
; word (.dw), so its byte address is table * 2 + 2 * r18. The high byte goes
; out one cycle after the low one: a DAC with an input latch (or a latch
; clocked after the second out) hides that step. Each pass of the loop:
;
;   mov 1 + clr 1 + lsl 1 + rol 1 + subi 1 + sbci 1 + lpm 3 + lpm 3
;   + out 1 + out 1 + add 1 + adc 1 + adc 1 + rjmp 2 = 19 cycles a sample
;
; f_out = f_clk * STEP / (2^24 * 19); STEP = $010000 plays every entry in
; order: 8 MHz / (256 * 19) = 1644.7 Hz.

.device ATmega8

.equ DDRB  = $17
.equ PORTB = $18
.equ DDRD  = $11
.equ PORTD = $12
.def ZL    = r30
.def ZH    = r31

.equ STEP  = $010000

.cseg
.org 0
	rjmp reset

reset:
	ldi r20, $FF
	out DDRB, r20
	out DDRD, r20
	clr r16
	clr r17
	clr r18
	ldi r19, low(STEP)
	ldi r20, high(STEP)
	ldi r21, byte3(STEP)
loop:
	mov ZL, r18
	clr ZH
	lsl ZL
	rol ZH
	subi ZL, low(-2 * table)
	sbci ZH, high(-2 * table)
	lpm r0, Z+
	lpm r1, Z
	out PORTB, r0
	out PORTD, r1
	add r16, r19
	adc r17, r20
	adc r18, r21
	rjmp loop

; The table at byte address $0100.
.org $0080
table:
.include "DDS-Tabelle.txt"
