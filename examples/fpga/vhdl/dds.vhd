-- SPDX-License-Identifier: MIT
-- Direct digital synthesis from the package that morvane-table writes with
-- --format vhdl (the constant dds_tabelle in dds_tabelle_pkg): an A-bit phase
-- accumulator advances by step every clock, and its top K bits address the
-- table of 2**K words, which synthesis makes a ROM. The output frequency is
-- f_clk * step / 2**A; the sample appears one clock after its phase. The
-- word's bits go out as they are, whether the table is signed or not.
library ieee;
use ieee.std_logic_1164.all;
use ieee.numeric_std.all;
use work.dds_tabelle_pkg.all;

entity dds is
  generic (
    A : positive := 32;  -- bits of the phase accumulator
    K : positive := 8);  -- the table holds 2**K words (--samples)
  port (
    clk    : in  std_logic;
    step   : in  unsigned(A - 1 downto 0);
    sample : out std_logic_vector(dds_tabelle(0)'length - 1 downto 0));
end entity dds;

architecture rtl of dds is
  signal phase : unsigned(A - 1 downto 0) := (others => '0');
begin
  assert dds_tabelle'length = 2 ** K
    report "the table must hold 2**K words" severity failure;

  process (clk)
  begin
    if rising_edge(clk) then
      sample <= std_logic_vector(dds_tabelle(to_integer(phase(A - 1 downto A - K))));
      phase  <= phase + step;
    end if;
  end process;
end architecture rtl;
