/* Date functions the statements call. Written in PSQL so that the database
   needs no external function library. */

set term ^ ;

/* The same day at 00:00. */
create or alter function F_STRIPTIME (D timestamp) returns timestamp
as
begin
  return cast(cast(D as date) as timestamp);
end^

/* A date as text in a C-style format: %d %m %Y %y %H %M %S and %%. */
create or alter function F_DATETOSTR (D timestamp, FMT varchar(100)) returns varchar(200)
as
declare i integer = 1;
declare c char(1);
declare res varchar(200) = '';
begin
  if (D is null or FMT is null) then return null;
  while (i <= char_length(FMT)) do
  begin
    c = substring(FMT from i for 1);
    if (c = '%' and i < char_length(FMT)) then
    begin
      i = i + 1;
      c = substring(FMT from i for 1);
      res = res || case c
        when 'd' then lpad(extract(day from D), 2, '0')
        when 'm' then lpad(extract(month from D), 2, '0')
        when 'Y' then lpad(extract(year from D), 4, '0')
        when 'y' then lpad(mod(extract(year from D), 100), 2, '0')
        when 'H' then lpad(extract(hour from D), 2, '0')
        when 'M' then lpad(extract(minute from D), 2, '0')
        when 'S' then lpad(cast(floor(extract(second from D)) as integer), 2, '0')
        when '%' then '%'
        else '%' || c
      end;
    end
    else
      res = res || c;
    i = i + 1;
  end
  return res;
end^

/* A date as text in a day-month-year pattern: dd, d, mm, m, yyyy, yy in any
   order and either letter case; every other character is copied. */
create or alter function F_GFORMATD (FMT varchar(100), D date) returns varchar(100)
as
declare i integer = 1;
declare c char(1);
declare res varchar(100) = '';
begin
  if (D is null or FMT is null) then return null;
  while (i <= char_length(FMT)) do
  begin
    c = lower(substring(FMT from i for 1));
    if (lower(substring(FMT from i for 4)) = 'yyyy') then
    begin
      res = res || lpad(extract(year from D), 4, '0');
      i = i + 4;
    end
    else if (lower(substring(FMT from i for 2)) = 'yy') then
    begin
      res = res || lpad(mod(extract(year from D), 100), 2, '0');
      i = i + 2;
    end
    else if (lower(substring(FMT from i for 2)) in ('dd', 'mm')) then
    begin
      res = res || lpad(iif(c = 'd', extract(day from D), extract(month from D)), 2, '0');
      i = i + 2;
    end
    else if (c in ('d', 'm')) then
    begin
      res = res || iif(c = 'd', extract(day from D), extract(month from D));
      i = i + 1;
    end
    else
    begin
      res = res || substring(FMT from i for 1);
      i = i + 1;
    end
  end
  return res;
end^

set term ; ^
commit;
