// SPDX-License-Identifier: MIT
// Direct digital synthesis from a quarter-wave table: the 2^(K-2) words that
// morvane-table keeps of a table of 2^K samples with quarter-wave symmetry,
// samples 1 to 2^K/4 (from just after the start up to the peak), written
// with --format verilog. Sample 0, and sample 2^K/2, is the midpoint MID
// (0 for a signed sine, 2^(B-1) for an unsigned one); the second quarter
// reads the first backwards and the second half is the first turned over,
// 2 MID - value. The output frequency is f_clk * step / 2^A; the sample
// appears two clocks after its phase: the ROM's read, then the turn.
module dds_quarter #(
    parameter A = 32,                 // bits of the phase accumulator
    parameter K = 8,                  // the full table has 2^K samples, K >= 3
    parameter B = 8,                  // bits a word (--bits)
    parameter [B-1:0] MID = 0,        // the full table's sample 0
    parameter TABLE = "DDS-Tabelle.mem"
) (
    input  wire         clk,
    input  wire [A-1:0] step,
    output reg  [B-1:0] sample = 0
);
  reg [B-1:0] rom [0:(1 << (K - 2)) - 1];
  reg [A-1:0] phase = 0;
  reg [B-1:0] word = 0;
  reg at_mid = 0, second_half = 0;

  initial $readmemh(TABLE, rom);

  // Index i = phase[A-1 -: K]: its top bit the half, the next the quarter,
  // r the rest. Sample r of the first quarter is word r - 1; sample
  // 2^K/4 + r of the second mirrors sample 2^K/4 - r, word ~r.
  wire [K-1:0] index = phase[A-1 -: K];
  wire [K-3:0] r = index[K-3:0];
  wire [K-3:0] address = index[K-2] ? ~r : r - 1'b1;
  wire [B-1:0] value = at_mid ? MID : word;

  always @(posedge clk) begin
    word        <= rom[address];
    at_mid      <= !index[K-2] && r == 0;
    second_half <= index[K-1];
    sample      <= second_half ? (MID << 1) - value : value;
    phase       <= phase + step;
  end
endmodule
