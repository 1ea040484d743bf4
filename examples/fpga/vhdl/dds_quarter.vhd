-- SPDX-License-Identifier: MIT
-- Direct digital synthesis from a quarter-wave table: the package that
-- morvane-table writes with --format vhdl (the constant dds_tabelle in
-- dds_tabelle_pkg) holding the 2**(K-2) words that it keeps of a table of
-- 2**K samples with quarter-wave symmetry, samples 1 to 2**K/4 (from just
-- after the start up to the peak). Sample 0, and sample 2**K/2, is the
-- midpoint MID (0 for a signed sine, 2**(B-1) for an unsigned one); the
-- second quarter reads the first backwards and the second half is the
-- first turned over, 2 MID - value. The output frequency is
-- f_clk * step / 2**A; the sample appears two clocks after its phase: the
-- ROM's read, then the turn.
library ieee;
use ieee.std_logic_1164.all;
use ieee.numeric_std.all;
use work.dds_tabelle_pkg.all;

entity dds_quarter is
  generic (
    A   : positive := 32;  -- bits of the phase accumulator
    K   : positive := 8;   -- the full table has 2**K samples, K >= 3
    MID : integer  := 0);  -- the full table's sample 0
  port (
    clk    : in  std_logic;
    step   : in  unsigned(A - 1 downto 0);
    sample : out std_logic_vector(dds_tabelle(0)'length - 1 downto 0));
end entity dds_quarter;

architecture rtl of dds_quarter is
  constant B : positive := dds_tabelle(0)'length;
  -- MID and 2 MID as B-bit words; the arithmetic wraps at B bits.
  constant MID_WORD   : unsigned(B - 1 downto 0) := to_unsigned(MID mod 2 ** B, B);
  constant TWICE_MID  : unsigned(B - 1 downto 0) := to_unsigned((2 * MID) mod 2 ** B, B);
  signal phase        : unsigned(A - 1 downto 0) := (others => '0');
  signal word         : unsigned(B - 1 downto 0) := (others => '0');
  signal at_mid       : boolean := false;
  signal second_half  : std_logic := '0';
begin
  assert dds_tabelle'length = 2 ** (K - 2)
    report "the quarter table must hold 2**(K-2) words" severity failure;

  process (clk)
    -- Index i = phase(A - 1 downto A - K): its top bit the half, the next
    -- the quarter, r the rest. Sample r of the first quarter is word r - 1;
    -- sample 2**K/4 + r of the second mirrors sample 2**K/4 - r, word not r.
    variable r, address : unsigned(K - 3 downto 0);
    variable value      : unsigned(B - 1 downto 0);
  begin
    if rising_edge(clk) then
      r := phase(A - 3 downto A - K);
      if phase(A - 2) = '1' then
        address := not r;
      else
        address := r - 1;
      end if;
      word        <= unsigned(std_logic_vector(dds_tabelle(to_integer(address))));
      at_mid      <= phase(A - 2) = '0' and r = 0;
      second_half <= phase(A - 1);
      if at_mid then
        value := MID_WORD;
      else
        value := word;
      end if;
      if second_half = '1' then
        sample <= std_logic_vector(TWICE_MID - value);
      else
        sample <= std_logic_vector(value);
      end if;
      phase <= phase + step;
    end if;
  end process;
end architecture rtl;
