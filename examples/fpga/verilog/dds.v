// SPDX-License-Identifier: MIT
// Direct digital synthesis from a table that morvane-table writes with
// --format verilog: an A-bit phase accumulator advances by `step` every clock,
// and its top K bits address the table of 2^K words of B bits. The output
// frequency is f_clk * step / 2^A; the sample appears one clock after its
// phase.
module dds #(
    parameter A = 32,                 // bits of the phase accumulator
    parameter K = 8,                  // the table holds 2^K words (--samples)
    parameter B = 8,                  // bits a word (--bits)
    parameter TABLE = "DDS-Tabelle.mem"
) (
    input  wire         clk,
    input  wire [A-1:0] step,
    output reg  [B-1:0] sample
);
  reg [B-1:0] rom [0:(1 << K) - 1];
  reg [A-1:0] phase = 0;

  initial $readmemh(TABLE, rom);

  always @(posedge clk) begin
    sample <= rom[phase[A-1 -: K]];
    phase  <= phase + step;
  end
endmodule
