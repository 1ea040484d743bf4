// SPDX-License-Identifier: MIT
// Direct digital synthesis that interpolates between the entries of a table,
// from the two files that morvane-table writes with --format verilog
// --interpolate F: the table T of 2^K words of B bits (TABLE) and its
// difference table D of 2^K signed words of DB bits (DIFFS, the "-diff"
// file), D[i] = T[i+1] - T[i] with T[2^K] = T[0]. Of the A-bit phase, the
// top K bits are the index i and the next F bits the fraction r (below a
// phase of A < K + F bits, r's missing low bits are zero); the output is
//
//   T[i] + floor((r D[i] + 2^(F-1)) / 2^F),
//
// the signed sum shifted right arithmetically by F. It lies between T[i]
// and T[i+1], so its B low bits are the word whether T is signed or not.
// The output frequency is f_clk * step / 2^A; the sample appears two clocks
// after its phase: the memories' read, then the product and the sum.
module dds_interpolated #(
    parameter A = 32,                      // bits of the phase accumulator, A >= K
    parameter K = 10,                      // the tables hold 2^K words (--samples)
    parameter B = 18,                      // bits a word of T (--bits)
    parameter F = 9,                       // fraction bits (--interpolate)
    parameter DB = 11,                     // bits a word of D (what the tool chose)
    parameter TABLE = "DDS-Tabelle.mem",
    parameter DIFFS = "DDS-Tabelle-diff.mem"
) (
    input  wire         clk,
    input  wire [A-1:0] step,
    output reg  [B-1:0] sample = 0
);
  reg [B-1:0] rom [0:(1 << K) - 1];
  reg [DB-1:0] diff [0:(1 << K) - 1];
  reg [A-1:0] phase = 0;
  reg [B-1:0] value = 0;
  reg signed [DB-1:0] difference = 0;
  reg [F-1:0] fraction = 0;

  initial begin
    $readmemh(TABLE, rom);
    $readmemh(DIFFS, diff);
  end

  // The phase with F zero bits below it: its top K bits are i, the next F r.
  wire [A+F-1:0] wide = {phase, {F{1'b0}}};
  wire [K-1:0] index = wide[A+F-1 -: K];
  wire [F-1:0] r = wide[A+F-1-K -: F];

  // |r D| < 2^F 2^(DB-1): r D + 2^(F-1) fits DB + F + 1 bits and a sign.
  localparam signed [DB+F+1:0] HALF = 1 << (F - 1);
  wire signed [DB+F+1:0] sum = $signed({1'b0, fraction}) * difference + HALF;
  wire signed [B-1:0] correction = sum >>> F;

  always @(posedge clk) begin
    value      <= rom[index];
    difference <= diff[index];
    fraction   <= r;
    sample     <= value + correction;
    phase      <= phase + step;
  end
endmodule
