// SPDX-License-Identifier: MIT
// dds_interpolated.v from quarter-wave tables: the files that morvane-table
// writes with --format verilog --interpolate F --quarter, samples 1 to 2^K/4
// of a table T of 2^K samples with quarter-wave symmetry (TABLE) and the
// first 2^K/4 differences D[0] .. D[2^K/4 - 1] (DIFFS), D[0] = T[1] - MID,
// in DB bits that also hold their negations. Sample 0, and sample 2^K/2,
// is the midpoint MID. With r the low K - 2 bits of the index i, the
// synthesizer reads
//
//   first quarter:  T[i] = r == 0 ? MID : word r - 1,  D[i] = D word r
//   second quarter: T[i] = word ~r,                    D[i] = -(D word ~r)
//   second half:    2 MID - T[i - 2^K/2],              -D[i - 2^K/2]
//
// and puts out T[i] + floor((r' D[i] + 2^(F-1)) / 2^F) for the fraction r',
// as dds_interpolated.v does; the sample appears two clocks after its phase.
module dds_interpolated_quarter #(
    parameter A = 32,                      // bits of the phase accumulator, A >= K
    parameter K = 10,                      // the full table has 2^K samples, K >= 3
    parameter B = 18,                      // bits a word of T (--bits)
    parameter F = 9,                       // fraction bits (--interpolate)
    parameter DB = 11,                     // bits a word of D (what the tool chose)
    parameter [B-1:0] MID = 0,             // the full table's sample 0
    parameter TABLE = "DDS-Tabelle.mem",
    parameter DIFFS = "DDS-Tabelle-diff.mem"
) (
    input  wire         clk,
    input  wire [A-1:0] step,
    output reg  [B-1:0] sample = 0
);
  reg [B-1:0] rom [0:(1 << (K - 2)) - 1];
  reg [DB-1:0] diff [0:(1 << (K - 2)) - 1];
  reg [A-1:0] phase = 0;
  reg [B-1:0] word = 0;
  reg signed [DB-1:0] difference_word = 0;
  reg [F-1:0] fraction = 0;
  reg at_mid = 0, second_quarter = 0, second_half = 0;

  initial begin
    $readmemh(TABLE, rom);
    $readmemh(DIFFS, diff);
  end

  wire [A+F-1:0] wide = {phase, {F{1'b0}}};
  wire [K-1:0] index = wide[A+F-1 -: K];
  wire [F-1:0] r_fraction = wide[A+F-1-K -: F];
  wire [K-3:0] r = index[K-3:0];
  wire [K-3:0] address = index[K-2] ? ~r : r - 1'b1;
  wire [K-3:0] difference_address = index[K-2] ? ~r : r;

  // T[i] and D[i] rebuilt: the second quarter negates D, the second half
  // turns T over about MID and negates D once more.
  wire [B-1:0] read = at_mid ? MID : word;
  wire [B-1:0] value = second_half ? (MID << 1) - read : read;
  wire signed [DB-1:0] difference =
      (second_quarter ^ second_half) ? -difference_word : difference_word;

  localparam signed [DB+F+1:0] HALF = 1 << (F - 1);
  wire signed [DB+F+1:0] sum = $signed({1'b0, fraction}) * difference + HALF;
  wire signed [B-1:0] correction = sum >>> F;

  always @(posedge clk) begin
    word            <= rom[address];
    difference_word <= diff[difference_address];
    fraction        <= r_fraction;
    at_mid          <= !index[K-2] && r == 0;
    second_quarter  <= index[K-2];
    second_half     <= index[K-1];
    sample          <= value + correction;
    phase           <= phase + step;
  end
endmodule
