-- SPDX-License-Identifier: MIT
-- dds_interpolated.vhd from quarter-wave tables: the packages that
-- morvane-table writes with --format vhdl --interpolate F --quarter, samples
-- 1 to 2**K/4 of a table T of 2**K samples with quarter-wave symmetry
-- (dds_tabelle) and the first 2**K/4 differences D[0] .. D[2**K/4 - 1]
-- (dds_tabelle_diff), D[0] = T[1] - MID, in words that also hold their
-- negations. Sample 0, and sample 2**K/2, is the midpoint MID. With r the
-- low K - 2 bits of the index i, the synthesizer reads
--
--   first quarter:  T[i] = r = 0 ? MID : word r - 1,  D[i] = D word r
--   second quarter: T[i] = word not r,                D[i] = -(D word not r)
--   second half:    2 MID - T[i - 2**K/2],            -D[i - 2**K/2]
--
-- and puts out T[i] + floor((r' D[i] + 2**(F-1)) / 2**F) for the fraction
-- r', as dds_interpolated.vhd does; the sample appears two clocks after its
-- phase.
library ieee;
use ieee.std_logic_1164.all;
use ieee.numeric_std.all;
use work.dds_tabelle_pkg.all;
use work.dds_tabelle_diff_pkg.all;

entity dds_interpolated_quarter is
  generic (
    A   : positive := 32;  -- bits of the phase accumulator, A >= K
    K   : positive := 10;  -- the full table has 2**K samples, K >= 3
    F   : positive := 9;   -- fraction bits (--interpolate)
    MID : integer  := 0);  -- the full table's sample 0
  port (
    clk    : in  std_logic;
    step   : in  unsigned(A - 1 downto 0);
    sample : out std_logic_vector(dds_tabelle(0)'length - 1 downto 0));
end entity dds_interpolated_quarter;

architecture rtl of dds_interpolated_quarter is
  constant B  : positive := dds_tabelle(0)'length;
  constant DB : positive := dds_tabelle_diff(0)'length;
  constant W  : positive := DB + F + 2 + B;
  -- MID and 2 MID as B-bit words; the arithmetic wraps at B bits.
  constant MID_WORD  : unsigned(B - 1 downto 0) := to_unsigned(MID mod 2 ** B, B);
  constant TWICE_MID : unsigned(B - 1 downto 0) := to_unsigned((2 * MID) mod 2 ** B, B);
  signal phase           : unsigned(A - 1 downto 0) := (others => '0');
  signal word            : unsigned(B - 1 downto 0) := (others => '0');
  signal difference_word : signed(DB - 1 downto 0) := (others => '0');
  signal fraction        : unsigned(F - 1 downto 0) := (others => '0');
  signal at_mid          : boolean := false;
  signal second_quarter  : std_logic := '0';
  signal second_half     : std_logic := '0';
begin
  assert dds_tabelle'length = 2 ** (K - 2) and dds_tabelle_diff'length = 2 ** (K - 2)
    report "both quarter tables must hold 2**(K-2) words" severity failure;

  process (clk)
    variable wide                 : unsigned(A + F - 1 downto 0);
    variable r, address, daddress : unsigned(K - 3 downto 0);
    variable value                : unsigned(B - 1 downto 0);
    variable difference           : signed(DB - 1 downto 0);
    variable sum                  : signed(W - 1 downto 0);
    variable correction           : unsigned(B - 1 downto 0);
  begin
    if rising_edge(clk) then
      -- The phase with F zero bits below it: its top K bits are i, the
      -- next F the fraction; i's top bit the half, the next the quarter.
      wide := phase & to_unsigned(0, F);
      r    := wide(A + F - 3 downto A + F - K);
      if wide(A + F - 2) = '1' then
        address  := not r;
        daddress := not r;
      else
        address  := r - 1;
        daddress := r;
      end if;
      word            <= unsigned(std_logic_vector(dds_tabelle(to_integer(address))));
      difference_word <= signed(std_logic_vector(dds_tabelle_diff(to_integer(daddress))));
      fraction        <= wide(A - K - 1 + F downto A - K);
      at_mid          <= wide(A + F - 2) = '0' and r = 0;
      second_quarter  <= wide(A + F - 2);
      second_half     <= wide(A + F - 1);

      -- T[i] and D[i] rebuilt from the words read at the last clock.
      if at_mid then
        value := MID_WORD;
      else
        value := word;
      end if;
      if second_half = '1' then
        value := TWICE_MID - value;
      end if;
      if (second_quarter xor second_half) = '1' then
        difference := -difference_word;
      else
        difference := difference_word;
      end if;
      sum := resize(signed('0' & fraction) * difference, W) + to_signed(2 ** (F - 1), W);
      correction := unsigned(std_logic_vector(shift_right(sum, F)(B - 1 downto 0)));
      sample     <= std_logic_vector(value + correction);
      phase      <= phase + step;
    end if;
  end process;
end architecture rtl;
