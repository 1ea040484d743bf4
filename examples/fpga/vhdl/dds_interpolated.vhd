-- SPDX-License-Identifier: MIT
-- Direct digital synthesis that interpolates between the entries of a
-- table, from the two packages that morvane-table writes with --format vhdl
-- --interpolate F: the table T of 2**K words (the constant dds_tabelle in
-- dds_tabelle_pkg) and its difference table D of 2**K signed words (the
-- constant dds_tabelle_diff in dds_tabelle_diff_pkg), D[i] = T[i+1] - T[i]
-- with T[2**K] = T[0]. Of the A-bit phase, the top K bits are the index i
-- and the next F bits the fraction r (below a phase of A < K + F bits, r's
-- missing low bits are zero); the output is
--
--   T[i] + floor((r D[i] + 2**(F-1)) / 2**F),
--
-- the signed sum shifted right arithmetically by F. It lies between T[i]
-- and T[i+1], so its B low bits are the word whether T is signed or not.
-- The output frequency is f_clk * step / 2**A; the sample appears two clocks
-- after its phase: the tables' read, then the product and the sum.
library ieee;
use ieee.std_logic_1164.all;
use ieee.numeric_std.all;
use work.dds_tabelle_pkg.all;
use work.dds_tabelle_diff_pkg.all;

entity dds_interpolated is
  generic (
    A : positive := 32;  -- bits of the phase accumulator, A >= K
    K : positive := 10;  -- the tables hold 2**K words (--samples)
    F : positive := 9);  -- fraction bits (--interpolate)
  port (
    clk    : in  std_logic;
    step   : in  unsigned(A - 1 downto 0);
    sample : out std_logic_vector(dds_tabelle(0)'length - 1 downto 0));
end entity dds_interpolated;

architecture rtl of dds_interpolated is
  constant B  : positive := dds_tabelle(0)'length;
  constant DB : positive := dds_tabelle_diff(0)'length;
  -- |r D| < 2**F 2**(DB-1): r D + 2**(F-1) fits DB + F + 1 bits and a sign,
  -- and the sum is worked in at least B bits, of which the low B are kept.
  constant W  : positive := DB + F + 2 + B;
  signal phase      : unsigned(A - 1 downto 0) := (others => '0');
  signal value      : unsigned(B - 1 downto 0) := (others => '0');
  signal difference : signed(DB - 1 downto 0) := (others => '0');
  signal fraction   : unsigned(F - 1 downto 0) := (others => '0');
begin
  assert dds_tabelle'length = 2 ** K and dds_tabelle_diff'length = 2 ** K
    report "both tables must hold 2**K words" severity failure;

  process (clk)
    -- The phase with F zero bits below it: its top K bits are i, the next F r.
    variable wide       : unsigned(A + F - 1 downto 0);
    variable index      : integer range 0 to 2 ** K - 1;
    variable sum        : signed(W - 1 downto 0);
    variable correction : unsigned(B - 1 downto 0);
  begin
    if rising_edge(clk) then
      wide  := phase & to_unsigned(0, F);
      index := to_integer(wide(A + F - 1 downto A + F - K));
      sum := resize(signed('0' & fraction) * difference, W) + to_signed(2 ** (F - 1), W);
      correction := unsigned(std_logic_vector(shift_right(sum, F)(B - 1 downto 0)));
      value      <= unsigned(std_logic_vector(dds_tabelle(index)));
      difference <= signed(std_logic_vector(dds_tabelle_diff(index)));
      fraction   <= wide(A - K - 1 + F downto A - K);
      sample     <= std_logic_vector(value + correction);
      phase      <= phase + step;
    end if;
  end process;
end architecture rtl;
